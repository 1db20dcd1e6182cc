#pragma once
// The scene carousel: a draggable camera over the row of scene panels (one
// VexaLvlist per scene, named with trailing digits 1 to 4). While the finger is
// down the camera follows the drag; on release it picks the panel to show (the
// chosen one, or its neighbour when the camera was pulled more than half a unit
// past it; one step per release), glides there linearly in `time` seconds of
// scaled time and writes the chosen scene into the profile. Clearing `start` from
// outside with a new `choosed` glides to that panel without a choice. The
// toolkit's momentum and wheel are kept but never move the camera.
#include <vector>

#include "engine/ui/UIDraggableCamera.h"
#include "engine/ui/ValueEvent.h"

class VexaLvlist;

class VexaDraggableCamera : public eng::ui::UIDraggableCamera {
    ENG_OBJECT(VexaDraggableCamera, eng::ui::UIDraggableCamera)

    using OnValuseChange = std::function<void(float value)>;

    float count = 0;  // seconds into the current glide
    int num = 0;      // scene panels
    float time = 1.0f;
    eng::Vector3 speed{0, 0, 0};  // world units per second
    eng::ui::ValueEvent<float> onValuseChange;
    float value = 0;  // choosed / (num - 1)
    bool start = true;
    bool first = true;
    std::vector<eng::Ref<VexaLvlist>> widgets;  // index = scene - 1
    int choosed = 0;
    eng::Vector3 target_position{0, 0, 0};
    bool haspressed = false;

    uint64_t add_onValuseChange(OnValuseChange fn) { return onValuseChange.add(std::move(fn)); }
    void remove_onValuseChange(uint64_t id) { onValuseChange.remove(id); }

    void Press(bool isPressed) override;
    void Scroll(float delta) override;
    // Immediate: moves the camera back inside the bounds taken at the last press.
    // Otherwise only reports whether it lies outside: the glide does the moving.
    bool ConstrainToBounds(bool immediate) override;

    void Awake() override;
    void Update() override;

private:
    void Raise();
    eng::Vector3 PanelPosition(int index) const;
};
