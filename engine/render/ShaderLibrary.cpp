/*
 * Holds the table of shaders by name and fills it with the built-in set on first use. Shader::find
 * forwards to the single instance. Lookup, registration and listing take the same mutex, so they
 * may be called from several threads. Shaders are handed out as shared pointers, so one that is
 * replaced lives on for whoever still holds it.
 */
#include "engine/render/ShaderLibrary.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Shader> Shader::find(const std::string& name) { return ShaderLibrary::instance().find(name); }

ShaderLibrary& ShaderLibrary::instance() {
    static ShaderLibrary lib;
    return lib;
}

ShaderLibrary::ShaderLibrary() {
    // Fields left out keep the ShaderDesc defaults: opaque, depth written and tested, back faces
    // culled, queue 2000. The blended entries write no depth, so one does not cut away another
    // drawn behind it later.
    const ShaderDesc builtins[] = {
        {.name = kUnlitColor},
        {.name = kUnlitTexture, .textured = true},
        {.name = kUnlitTransparent, .textured = true, .blend = BlendMode::AlphaBlend, .zWrite = false, .queue = 3000},
        {.name = kDiffuse, .lit = true, .textured = true},
        {.name = "Standard", .lit = true, .textured = true},
        {.name = kSurface, .lit = true, .textured = true, .boxMapped = true},
        {.name = kSurfaceUnlit, .textured = true, .boxMapped = true},
        {.name = kTransparentDiffuse, .lit = true, .textured = true, .blend = BlendMode::AlphaBlend, .zWrite = false, .queue = 3000},
        {.name = kParticlesAdditive, .textured = true, .vertexColor = true, .blend = BlendMode::Additive, .zWrite = false,
         .cullBack = false, .queue = 3000},
        {.name = kParticlesAlpha, .textured = true, .vertexColor = true, .blend = BlendMode::AlphaBlend, .zWrite = false,
         .cullBack = false, .queue = 3000},
        {.name = kSprite, .textured = true, .vertexColor = true, .blend = BlendMode::AlphaBlend, .zWrite = false,
         .zTest = false, .cullBack = false, .queue = 3000},
        {.name = kLines, .vertexColor = true, .cullBack = false, .queue = 3500},
    };
    // No lock is needed here, since the function-local static in instance() is constructed once,
    // before another thread can get at it.
    for (const auto& d : builtins) shaders_[d.name] = std::make_shared<Shader>(d);
}

std::shared_ptr<Shader> ShaderLibrary::find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> ShaderLibrary::add(ShaderDesc desc) {
    std::lock_guard lock(mutex_);
    auto s = std::make_shared<Shader>(desc);
    shaders_[desc.name] = s;
    return s;
}

std::vector<std::string> ShaderLibrary::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [n, s] : shaders_) out.push_back(n);
    // The hash map has no fixed order; sorting gives callers the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
