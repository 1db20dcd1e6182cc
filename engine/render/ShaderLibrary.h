#pragma once
// Every shader by name. The built-in set is there from the start; game code may
// register more descriptions (their GL programs come from the same flags).
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Shader.h"

namespace eng {

class ShaderLibrary {
public:
    static ShaderLibrary& instance();

    std::shared_ptr<Shader> find(const std::string& name) const;
    // Replaces a shader of the same name.
    std::shared_ptr<Shader> add(ShaderDesc desc);
    std::vector<std::string> names() const;

    static constexpr const char* kUnlitColor = "Unlit/Color";
    static constexpr const char* kUnlitTexture = "Unlit/Texture";
    static constexpr const char* kUnlitTransparent = "Unlit/Transparent";
    static constexpr const char* kDiffuse = "Diffuse";
    // Lit, textured by world-unit position, with rims: level ground and obstacles.
    static constexpr const char* kSurface = "Surface";
    // The same without light: what glows (lava).
    static constexpr const char* kSurfaceUnlit = "Surface/Unlit";
    static constexpr const char* kTransparentDiffuse = "Transparent/Diffuse";
    static constexpr const char* kParticlesAdditive = "Particles/Additive";
    static constexpr const char* kParticlesAlpha = "Particles/Alpha Blended";
    static constexpr const char* kSprite = "Sprites/Default";
    static constexpr const char* kLines = "Hidden/Lines";

private:
    ShaderLibrary();
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders_;
};

}  // namespace eng
