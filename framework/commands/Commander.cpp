/*
 * Commands given as objects are started in a routine that calls them through a guard which logs
 * exceptions, whereas update commands are called directly on their component. A queue is checked
 * first, then linked through nextCommand, and only its first command is started here. The others
 * run when their predecessor calls OnExecuteEnd.
 */
#include "framework/commands/Commander.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"

ENG_REGISTER(Qv::Commands::Commander) {}

namespace Qv::Commands {
namespace {

// A null command takes the same path as a failing one: thrown inside the try and logged below. A
// successor started directly from its predecessor's Execute runs under this same guard.
void RunGuarded(Commander* commander, const std::shared_ptr<AbsCommand>& command, const std::any& obj) {
    try {
        if (!command) throw std::invalid_argument("Commander: no command to execute");
        command->Execute(commander, obj);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    } catch (...) {
        Dev::Log::E("Commander: unknown error in a command");
    }
}

}  // namespace

void Commander::Execute(std::shared_ptr<AbsCommand> command) { Execute(std::move(command), std::any{}); }

void Commander::Execute(std::shared_ptr<AbsCommand> command, float delay) {
    StartRoutine(StartCommandC(std::move(command), std::any{}, delay));
}

void Commander::Execute(std::shared_ptr<AbsCommand> command, std::any obj) {
    StartRoutine(StartCommandC(std::move(command), std::move(obj)));
}

void Commander::Execute(const eng::TypeInfo& updateCommandType) { Execute(updateCommandType, std::any{}); }

void Commander::Execute(const eng::TypeInfo& updateCommandType, std::any obj) {
    // A null result, from a type that is not an update command, makes the call do nothing.
    if (AbsUpdateCommand* c = FindOrNewUpdateCommand(updateCommandType)) c->Execute(this, obj);
}

void Commander::ExecuteCommandQueue(const std::vector<std::shared_ptr<AbsCommand>>& commands) {
    ExecuteCommandQueue(std::any{}, commands);
}

void Commander::ExecuteCommandQueue(std::any obj, const std::vector<std::shared_ptr<AbsCommand>>& commands) {
    if (commands.empty()) return;
    // With three commands i takes 0 and 1, so an empty last entry passes, while j still reaches
    // position 2 and finds a repeat of the last command.
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
        if (!commands[i]) throw std::invalid_argument("Commander: empty command at position " + std::to_string(i));
        for (size_t j = i + 1; j < commands.size(); ++j)
            if (commands[j] == commands[i])
                throw std::invalid_argument("Commander: the same command at positions " + std::to_string(i) +
                                            " and " + std::to_string(j));
    }
    // The last command keeps the successor it had, so a caller's pre-linked tail runs
    // after the queue. A tail that leads back into the queue would loop: refused.
    if (const std::shared_ptr<AbsCommand>& last = commands.back()) {
        std::vector<const AbsCommand*> seen;
        for (const AbsCommand* c = last->nextCommand.get(); c; c = c->nextCommand.get()) {
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) break;  // a loop of the caller's own
            seen.push_back(c);
            for (size_t i = 0; i < commands.size(); ++i)
                if (commands[i].get() == c)
                    throw std::invalid_argument("Commander: the last command leads back to position " +
                                                std::to_string(i));
        }
    }
    // Linking waits until all checks have passed, so a refused queue leaves its commands'
    // successors as they were. For A, B, C, A gets B and B gets C, replacing any earlier
    // successors; the links remain after the run.
    for (size_t i = 0; i + 1 < commands.size(); ++i) commands[i]->nextCommand = commands[i + 1];
    Execute(commands.front(), std::move(obj));
}

AbsUpdateCommand* Commander::FindOrNewUpdateCommand(const eng::TypeInfo& updateCommand) {
    eng::GameObject* child = Qv::GameObjects::GameObjectHelper::FindOrNew(updateCommand.shortName, updateCommand.shortName, gameObject());
    eng::Component* c = Qv::Components::ComponentHelper::Get(child, updateCommand);
    return dynamic_cast<AbsUpdateCommand*>(c);
}

eng::Routine Commander::StartCommandC(std::shared_ptr<AbsCommand> command, std::any obj) {
    // The command runs before the first yield; behind it, the command would no longer run inside
    // the caller's Execute.
    RunGuarded(this, command, obj);
    co_yield eng::NextFrame{};
}

// Parameters are taken by value so that the routine's own frame keeps the command and argument
// alive through the wait; references could dangle by then.
eng::Routine Commander::StartCommandC(std::shared_ptr<AbsCommand> command, std::any obj, float delay) {
    co_yield eng::WaitSeconds{delay};
    RunGuarded(this, command, obj);
    co_yield eng::NextFrame{};
}

}  // namespace Qv::Commands
