/*
 * Stores parameters in one map per type, keyed by name, so a float and a colour may share a name.
 * Reads use find() and fall back to a default, so asking for a parameter never creates it.
 */
#include "engine/render/Material.h"

#include "engine/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {

ENG_REGISTER(Material) {}

Material::Material(const Material& other) : Asset() {
    setName(other.name());
    copyPropertiesFrom(other);
}

// Replaces the maps whole, so parameters that only this material had are gone afterwards. The name
// stays.
void Material::copyPropertiesFrom(const Material& other) {
    shader_ = other.shader_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    renderQueue_ = other.renderQueue_;
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) shader_ = Shader::find(ShaderLibrary::kDiffuse);
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    // Null is ignored because renderQueue() dereferences shader_ whenever the material has no
    // queue of its own.
    if (shader) shader_ = std::move(shader);
}

bool Material::setShader(const std::string& shaderName) {
    auto s = Shader::find(shaderName);
    if (!s) {
        Log::warn("render", "material '" + name() + "': no shader named '" + shaderName + "'");
        return false;
    }
    shader_ = std::move(s);
    return true;
}

float Material::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Colors::white : it->second;
}

glm::vec4 Material::getVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

// Null can also mean that the slot exists without a texture, as when only its scale or offset was
// set.
std::shared_ptr<Texture2D> Material::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

glm::vec2 Material::getTextureScale(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

glm::vec2 Material::getTextureOffset(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

// A texture name counts as soon as its slot exists, so setting just a scale or an offset makes
// this true.
bool Material::hasProperty(const std::string& name) const {
    return floats_.contains(name) || colors_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

}  // namespace eng
