/*
 * Picks a shader name by device tier, looks the shader up and puts a new material on the renderer.
 * A missing renderer or shader is logged and ends the work before anything is changed.
 */
#include "rigging/ShaderLoader.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "profile/qv/DeviceTier.h"

ENG_REGISTER(ShaderLoader) {
    ENG_FIELD(shaderNameHigh);
    ENG_FIELD(shaderNameLow);
}

void ShaderLoader::Awake() {
    const std::string& name = Qv::Device::SysInfoManager::SysLevelHigh() ? shaderNameHigh : shaderNameLow;
    auto* renderer = gameObject()->GetComponent<eng::Renderer>();
    if (!renderer) {
        eng::Log::error("ShaderLoader", gameObject()->name() + " has no renderer to give the shader \"" + name + "\"");
        return;
    }
    auto shader = eng::Shader::find(name);
    if (!shader) {
        eng::Log::error("ShaderLoader", gameObject()->name() + ": no shader named \"" + name + "\"; the material stays");
        return;
    }
    // The material is built from the shader alone, so textures and values set on the previous one
    // are not carried over.
    renderer->setMaterial(std::make_shared<eng::Material>(shader));
}
