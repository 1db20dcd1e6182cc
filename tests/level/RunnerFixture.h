#pragma once
// The level fixture with a long ground slab (layer 16) under the start platform,
// 0.02 s frames, and helpers to touch the screen. `extra` scene objects and
// controller `settings` may be given before Begin.
#include <string>

#include "engine/input/ScriptedInput.h"
#include "level/runner/FingerListenner.h"
#include "tests/level/LevelFixture.h"

class RunnerTest : public LevelTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr eng::Vector2 kLeft{100, 100};
    static constexpr eng::Vector2 kRight{1200, 100};

    void SetUp() override {
        LevelTest::SetUp();
        frameTime_ = kStep;
        // The start platform stands on a long ground slab whose top is at the
        // platform's height.
        Write("Resources/Scenes/1/S.prefab.json", R"({"name": "S",
          "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "P"}, "end": {"ref": "P"}}],
          "children": [{"name": "P", "components": [{"type": "PlatForm"}]}, {"name": "start", "position": [-2, 1, 0]},
                       {"name": "Ground", "layer": 16, "position": [-100, -0.5, 0],
                        "components": [{"type": "BoxCollider", "size": [400, 1, 10]}]}]})");
    }

    ThirdPersonController& Begin(const std::string& settings = "", const std::string& extra = "") {
        if (!settings.empty() || !extra.empty()) WriteLevelScene("Playing", settings, extra);
        Open("Playing");
        run().Step(10);  // the runner settles on the ground
        groundY_ = player()->transform()->position().y;
        return *player();
    }
    FingerListenner& fingers() { return *game()->f; }
    eng::ScriptedInput& in() { return run().input(); }
    eng::Vector3 pos() { return player()->transform()->position(); }

    // The first touch (starting play) on the left half, then a slide to `to`.
    void Slide(eng::Vector2 to) {
        in().TouchDown(0, kLeft);
        run().Step(1);
        in().TouchMove(0, to);
        run().Step(1);
    }

    float groundY_ = 0;
};
