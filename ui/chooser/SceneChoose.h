#pragma once
// The preview viewports of the scene chooser: one camera per scene, each one
// screen wide, standing side by side. When the profile's scene changes, the row
// slides at five screen widths per second (scaled time), one scene at a time,
// until the chosen scene's camera covers the screen exactly.
#include <vector>

#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class SceneChoose : public eng::Component {
    ENG_OBJECT(SceneChoose, eng::Component)

    std::vector<eng::Ref<eng::Camera>> ccc;  // index = scene - 1
    Corvel::Constant::MyEnvironment* environment = nullptr;
    int scene = 1;   // whose camera counts as current, 1-based
    int target = 1;  // where the row slides to

    void setScene(int s) { target = s; }
    // Lays every camera out around the current one.
    void move();
    // Shifts every viewport by t x the scaled frame time screen widths.
    void move(float t);
    static eng::Rect add(const eng::Rect& a, float x) { return {a.x + x, 0, 1, 1}; }
    static eng::Rect get(float x) { return {x, 0, 1, 1}; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Camera* cam(int index) const;
    void snap();
    bool subscribed_ = false;
};
