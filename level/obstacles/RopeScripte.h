#pragma once
// A swinging rope: a chain of num links made from the templates "RopeItem" and
// "EndItem", hanging from the anchor tt down to height 1. The last link sweeps 3
// units either side of its rest point in the plane z = 0 at way / time units per
// second, dragging the jointed chain. The rope is live only on copies placed by the
// scene trigger (SceneDeleteTrigger.first); any other copy removes the component.
// Links are made at the first frame, when the copy stands where it was placed.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {
class LineRenderer;
}

class RopeScripte : public eng::Component {
    ENG_OBJECT(RopeScripte, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> line;  // the links, from the anchor
    eng::Ref<eng::LineRenderer> lineRenderer;
    int num = 50;  // number of links; no fixed cap
    eng::Vector3 rootPosition{0};
    eng::Vector3 endPosition{0}, startPosition{0};  // turning points of the end
    eng::Vector3 relaxPosition{0};                  // where the end hangs at rest
    eng::Ref<eng::GameObject> tt;                   // the anchor, with a body
    int s = 1;                                      // sweep direction
    float way = 6;                                  // sweep length
    float time = 0;                                 // seconds per sweep
    float speed = 0;                                // way / time
    eng::Ref<eng::GameObject> end;                  // the last link
    float lineLength = 0;
    float y = 0;  // the end link's height

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    // Height at x on the circle of radius lineLength below the anchor.
    float getY(float x) const;
};
