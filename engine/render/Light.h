#pragma once
// A directional light: lit shaders take the first enabled one, shining along the
// light object's forward axis. Ambient light comes from RenderSettings.
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Light : public Component {
    ENG_OBJECT(Light, Component)

    Color color{1, 1, 1, 1};
    float intensity = 1.0f;

    ~Light() override;
    // The first enabled light on an active object, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
