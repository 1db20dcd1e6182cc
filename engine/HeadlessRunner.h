#pragma once
// Runs the engine with no window, GL or audio device on a fixed frame time: what
// tests and `--headless` use. Input and widget clicks are fed through the modules
// and run the same standard modules the executable runs.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/ScriptedInput.h"

namespace eng {

class HeadlessRunner {
public:
    explicit HeadlessRunner(EngineConfig config = {});

    Engine& engine() { return *engine_; }

    // Asks for the scene and steps until it is the active one (at most a few frames).
    // False when it did not load (the log says why).
    bool LoadScene(const std::string& name);
    void Step(int frames = 1) { engine_->Step(frames); }
    void StepSeconds(float seconds) { engine_->StepSeconds(seconds); }
    // Steps until pred holds or maxFrames have run; true when it held.
    template <typename Pred>
    bool StepUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine_->Step(1);
        }
        return pred();
    }

    GameObject* Find(const std::string& nameOrPath) const { return GameObject::Find(nameOrPath); }

    // Scripted touches (pixels, y up), keys and the back key, taken in at the start
    // of the next frame.
    ScriptedInput& input();
    // A tap: down this frame, up the next; steps both frames.
    void Tap(Vector2 pixel, int finger = 0);
    std::string activeSceneName() const { return engine_->activeScene()->name(); }

    // Frames run since start and what the active scene holds, for reports.
    std::string Summary() const;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng
