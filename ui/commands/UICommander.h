#pragma once
// Runs UI commands on objects of the scene's object pool (GameObjectPool, by
// name): one now, one after a delay, or a chain in which each command starts the
// next when it ends. Delays are game seconds on routines of the commander.
//
// Chains follow the framework's command queues (Qv::Commands::Commander): a step
// without a command, or a command listed twice, is refused before anything runs,
// and the chain never closes into a loop: the last step keeps the successor it
// had unless following it leads back into the chain.
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/SingletonScript.h"
#include "ui/commands/AbsUICommand.h"
#include "ui/commands/UICommandSeq.h"

class UICommander : public Qv::Cs::SingletonScript<UICommander> {
    ENG_OBJECT(UICommander, Qv::Cs::SingletonScript<UICommander>)

    using OnState = AbsUICommand::OnStateFn;

    // The command component of the pooled object of that name, run on the
    // commander's object. A name the pool does not list runs nothing (logged).
    virtual void Execute(const std::string& name);
    virtual void Execute(const std::string& name, OnState onState);
    virtual void Execute(const std::string& name, float delay);
    // The given command run on the pooled object of that name; nothing when the
    // pool does not list it.
    virtual void Execute(const std::string& name, AbsUICommand* command);
    virtual void Execute(const std::string& name, AbsUICommand* command, OnState onState);
    virtual void Execute(eng::GameObject* go, AbsUICommand* command, OnState onState);
    virtual void Execute(const std::string& name, AbsUICommand* command, float delay);
    // Links the steps and runs the first. Throws std::invalid_argument for an empty
    // chain, a step without a command or a command listed twice.
    virtual void Execute(const std::vector<UICommandSeq>& seqs);

    eng::Routine ExecuteC(std::string name, float delay);
    eng::Routine ExecuteC(std::string name, eng::Ref<AbsUICommand> command, float delay);
};
