#pragma once
// The input step at the start of the frame: drains SDL's events (windowed) and the
// script's due events into the input state, takes them in, then tells the gesture
// recognizers. Headless engines read only scripted input.
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Object.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlEventPump.h"

namespace eng {

class Engine;
class FingerGestures;

class InputModule : public EngineModule {
public:
    explicit InputModule(bool pumpSdlEvents);
    ~InputModule() override;

    // Adds the module unless the engine has one; windowed engines pump SDL events.
    static InputModule* Install(Engine& engine);
    static InputModule* Current();

    const char* moduleName() const override { return "input"; }
    int order() const override { return -100; }  // before any other module looks at input
    void FrameBegin() override;

    InputState& state() { return state_; }
    ScriptedInput& script() { return script_; }
    SdlEventPump* pump() { return pump_.get(); }

    void Add(FingerGestures* g);
    void Remove(FingerGestures* g);
    FingerGestures* firstGestures() const;

private:
    InputState state_;
    ScriptedInput script_{state_};
    std::unique_ptr<SdlEventPump> pump_;
    std::vector<Ref<FingerGestures>> gestures_;
};

}  // namespace eng
