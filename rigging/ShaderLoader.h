#pragma once
// Gives its object's renderer, at creation, a new material made from the shader
// named for the device tier. A name that no shader bears is logged naming the
// object and the name, and the renderer keeps the material it had.
#include <string>

#include "engine/Component.h"

class ShaderLoader : public eng::Component {
    ENG_OBJECT(ShaderLoader, eng::Component)

    std::string shaderNameHigh;
    std::string shaderNameLow;

    void Awake() override;
};
