#pragma once
// A subsystem plugged into the frame: physics, input, animation, UI, drawing, audio.
// Engine::Tick calls each hook at its one place in the frame, modules in the order
// of their step value.
#include <string>

namespace eng {

class Scene;
class GameObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* moduleName() const = 0;
    // Order among modules at the same hook; lower first.
    virtual int order() const { return 0; }

    virtual void FrameBegin() {}                // read input for this frame
    virtual void FixedStep(float dt) {}          // after FixedUpdate: step the world, deliver contacts
    virtual void Animate(float dt) {}            // after routines, before LateUpdate
    virtual void UpdateUi(float dt) {}           // after the destroy sweep
    virtual void Render() {}                     // draw the frame
    virtual void UpdateAudio(float dt) {}        // mix and end sounds
    virtual void FrameEnd() {}                   // clear per-frame input state
    virtual void SceneUnloaded(Scene& scene) {}  // the scene's objects are gone
};

}  // namespace eng
