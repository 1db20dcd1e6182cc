#pragma once
// A UI command: a component that does its work on an object when a UICommander
// runs it. Execute starts the work; a command that has finished (at once or
// later) calls OnExecuteEnd, which runs nextCommand. The commander sets go and
// onState before each run; both stay until the next run.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/commands/UICommandState.h"

class UICommander;

class AbsUICommand : public eng::Component {
    ENG_OBJECT(AbsUICommand, eng::Component)

    using OnStateFn = std::function<void(UICommandState)>;

    eng::Ref<AbsUICommand> nextCommand;  // run when this one ends; none by default
    eng::Ref<eng::GameObject> go;        // the object acted on
    OnStateFn onState;                   // this run's callback; may be empty

    // Does nothing in the base.
    virtual void Execute(UICommander* commander);
    virtual void OnExecuteEnd(UICommander* commander);
    // Calls the callback when one is given.
    virtual void OnState(const OnStateFn& callback, UICommandState state);
    // A routine for the command to run: after delay seconds of game time, the callback.
    virtual eng::Routine OnStateDelay(OnStateFn callback, UICommandState state, float delay);
};
