#pragma once
// A shader plus named parameters. Copying a material copies every parameter and
// shares the textures. The main colour is "_Color", the main texture "_MainTex".
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Material : public Asset {
    ENG_OBJECT(Material, Asset)

    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";

    // A null shader falls back to "Diffuse".
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // A copy of every parameter; a new object (its own id, no asset path).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // Takes over shader and parameters of another material.
    void copyPropertiesFrom(const Material& other);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader);
    // Looks the shader up by name; logs and keeps the current one when unknown.
    bool setShader(const std::string& name);

    Color color() const { return getColor(kColor); }
    void setColor(const Color& c) { setColor(kColor, c); }
    std::shared_ptr<Texture2D> mainTexture() const { return getTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture2D> t) { setTexture(kMainTex, std::move(t)); }
    glm::vec2 mainTextureScale() const { return getTextureScale(kMainTex); }
    void setMainTextureScale(const glm::vec2& s) { setTextureScale(kMainTex, s); }
    glm::vec2 mainTextureOffset() const { return getTextureOffset(kMainTex); }
    void setMainTextureOffset(const glm::vec2& o) { setTextureOffset(kMainTex, o); }

    // Missing parameters read as 0 (colours: white, scales: 1), as shaders see them.
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setColor(const std::string& name, const Color& c) { colors_[name] = c; }
    Color getColor(const std::string& name) const;
    void setVector(const std::string& name, const glm::vec4& v) { vectors_[name] = v; }
    glm::vec4 getVector(const std::string& name) const;
    void setTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name].texture = std::move(t); }
    std::shared_ptr<Texture2D> getTexture(const std::string& name) const;
    void setTextureScale(const std::string& name, const glm::vec2& s) { textures_[name].scale = s; }
    glm::vec2 getTextureScale(const std::string& name) const;
    void setTextureOffset(const std::string& name, const glm::vec2& o) { textures_[name].offset = o; }
    glm::vec2 getTextureOffset(const std::string& name) const;

    bool hasProperty(const std::string& name) const;

    // The shader's queue unless set (-1 means "from the shader").
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    void setRenderQueue(int q) { renderQueue_ = q; }

    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, glm::vec4>& vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, glm::vec4> vectors_;
    std::map<std::string, TextureSlot> textures_;
    int renderQueue_ = -1;
};

}  // namespace eng
