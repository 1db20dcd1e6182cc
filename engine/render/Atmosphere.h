#pragma once
// A scene's sky and fog. Cameras that clear to the skybox draw its gradient
// (ground colour below the horizon, horizon colour at it, zenith colour overhead)
// instead of their background colour; perspective cameras fade what they draw
// toward the fog colour between fogStart and fogEnd (distance along the view,
// world units). With several enabled, the highest priority rules, then the one
// enabled first, so a world strung from pieces that each bring one keeps one sky.
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Atmosphere : public Component {
    ENG_OBJECT(Atmosphere, Component)

    Color zenith{0.35f, 0.6f, 0.95f, 1.0f};
    Color horizon{0.8f, 0.9f, 1.0f, 1.0f};
    Color ground{0.55f, 0.65f, 0.75f, 1.0f};
    // Rise of the horizon band above the view's level line, as the sine of the angle.
    float horizonHeight = 0.0f;
    bool fog = true;
    Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    int priority = 0;

    ~Atmosphere() override;
    // The one that rules now, or null.
    static Atmosphere* current();

    void OnEnable() override;
    void OnDisable() override;
    // fogEnd must lie beyond fogStart.
    void CheckData(const LoadContext& ctx) const;
};

}  // namespace eng
