#pragma once
// Runs commands: single ones at once or after a delay, chains linked from an array,
// update commands kept as components on child objects (one child per command type,
// named with the type's short name), and commands that return a value. A command
// the commander starts runs inside a routine on it; an error there is written
// with Dev.Log.E and ends the chain (the rest never reaches its OnExecuteEnd).
//
// The argument forms take std::any; a number meant as an argument must be wrapped
// (std::any(3)), so that it never reads as a delay.
#include <any>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"
#include "framework/commands/AbsCommand.h"
#include "framework/commands/AbsResultCommand.h"
#include "framework/commands/AbsUpdateCommand.h"
#include "framework/SingletonScript.h"
#include "framework/gameobjects/GameObjectHelper.h"

namespace Qv::Commands {

class Commander : public Qv::Cs::SingletonScript<Commander> {
    ENG_OBJECT(Commander, Qv::Cs::SingletonScript<Commander>)

    // Runs the command now (inside this call) with an empty argument.
    virtual void Execute(std::shared_ptr<AbsCommand> command);
    // Runs it after delay seconds of scaled game time, with an empty argument.
    virtual void Execute(std::shared_ptr<AbsCommand> command, float delay);
    template <typename A>
        requires std::is_integral_v<A>
    void Execute(std::shared_ptr<AbsCommand> command, A) = delete;  // a delay is a float; wrap an argument in std::any
    virtual void Execute(std::shared_ptr<AbsCommand> command, std::any obj);

    template <typename T>
    T Execute(AbsResultCommand<T>& command) {
        return command.Execute(this, std::any{});
    }
    template <typename T>
    T Execute(AbsResultCommand<T>& command, std::any obj) {
        return command.Execute(this, obj);
    }

    // The update command of that type, made on first use; errors reach the caller.
    virtual void Execute(const eng::TypeInfo& updateCommandType);
    virtual void Execute(const eng::TypeInfo& updateCommandType, std::any obj);

    // Links each command to the one after it and runs the first; the last keeps the
    // successor it had. An empty entry before the last, a command listed twice, or a
    // last command whose successors lead back into the queue, is refused with
    // std::invalid_argument before anything runs.
    virtual void ExecuteCommandQueue(const std::vector<std::shared_ptr<AbsCommand>>& commands);
    virtual void ExecuteCommandQueue(std::any obj, const std::vector<std::shared_ptr<AbsCommand>>& commands);

    // The child named after T's short type name, made when absent.
    template <typename T>
    eng::GameObject* GetGameObject() {
        return Qv::GameObjects::GameObjectHelper::FindOrNew(T::StaticType().shortName, T::StaticType().shortName, gameObject());
    }

    // The child named after the type and its component of that type (both made when
    // missing); null when that component is not an update command.
    AbsUpdateCommand* FindOrNewUpdateCommand(const eng::TypeInfo& updateCommand);
    eng::Routine StartCommandC(std::shared_ptr<AbsCommand> command, std::any obj);
    eng::Routine StartCommandC(std::shared_ptr<AbsCommand> command, std::any obj, float delay);
};

}  // namespace Qv::Commands
