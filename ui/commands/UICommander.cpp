/*
 * Prepares a command with its object and callback, then starts it. The name-only form takes the
 * command from the pooled object and runs it on the commander's own object; the other forms look
 * up the object or are given it. The delayed forms wait in a routine and then call the immediate
 * ones, so names are looked up after the wait. A chain is only linked here: its commands start one
 * another.
 */
#include "ui/commands/UICommander.h"

#include <set>
#include <stdexcept>

#include "framework/Dev.h"
#include "framework/gameobjects/GameObjectPool.h"

ENG_REGISTER(UICommander) {}

void UICommander::Execute(const std::string& name) { Execute(name, OnState{}); }

void UICommander::Execute(const std::string& name, OnState onState) {
    AbsUICommand* command = GameObjectPool::Instance()->FindComponent<AbsUICommand>(name);
    if (!command) {
        Dev::Log::D("UICommander: no command on a pooled object \"" + name + "\"");
        return;
    }
    command->go = gameObject();
    command->onState = std::move(onState);
    command->Execute(this);
}

void UICommander::Execute(const std::string& name, float delay) { StartRoutine(ExecuteC(name, delay)); }

void UICommander::Execute(const std::string& name, AbsUICommand* command) { Execute(name, command, OnState{}); }

void UICommander::Execute(const std::string& name, AbsUICommand* command, OnState onState) {
    eng::GameObject* go = GameObjectPool::Instance()->Find(name);
    if (!go) return;
    Execute(go, command, std::move(onState));
}

void UICommander::Execute(eng::GameObject* go, AbsUICommand* command, OnState onState) {
    if (!command) return;
    // A command has a single slot for object and callback, so running it again before it has ended
    // replaces both for the earlier run.
    command->go = go;
    command->onState = std::move(onState);
    command->Execute(this);
}

void UICommander::Execute(const std::string& name, AbsUICommand* command, float delay) {
    StartRoutine(ExecuteC(name, eng::Ref<AbsUICommand>(command), delay));
}

void UICommander::Execute(const std::vector<UICommandSeq>& seqs) {
    if (seqs.empty()) throw std::invalid_argument("UICommander: a chain needs at least one step");
    // Each command has only one nextCommand, so it can stand in a chain once. The whole list is
    // checked before any link is written, which leaves the commands untouched when this throws.
    std::set<AbsUICommand*> inChain;
    for (size_t i = 0; i < seqs.size(); ++i) {
        AbsUICommand* c = seqs[i].command.get();
        if (!c) throw std::invalid_argument("UICommander: step " + std::to_string(i) + " has no command");
        if (!inChain.insert(c).second)
            throw std::invalid_argument("UICommander: the command of step " + std::to_string(i) + " is listed twice");
    }
    GameObjectPool* pool = GameObjectPool::Instance();
    for (size_t i = 0; i < seqs.size(); ++i) {
        AbsUICommand* c = seqs[i].command.get();
        c->go = pool->Find(seqs[i].gameObjectName);
        c->onState = seqs[i].onState;
        // For steps A, B, C this links A to B and B to C. The links remain afterwards, so running
        // A alone later goes on to B.
        if (i + 1 < seqs.size()) c->nextCommand = seqs[i + 1].command;
    }
    // What the last step runs after the chain is its own affair, unless it comes
    // back into the chain (or round in a circle of its own), which would never end.
    AbsUICommand* last = seqs.back().command.get();
    // Starting from the chain's commands, each successor of the last step is added until one
    // repeats. If C still points to A from an earlier run, A is already in the set and C's link is
    // cut. If C leads to D and D to itself, C's link is cut as well, so D does not run.
    std::set<AbsUICommand*> seen(inChain);
    for (AbsUICommand* n = last->nextCommand.get(); n; n = n->nextCommand.get()) {
        if (!seen.insert(n).second) {
            Dev::Log::D("UICommander: the last step's successor leads back round; the chain ends with it");
            last->nextCommand = nullptr;
            break;
        }
    }
    seqs.front().command->Execute(this);
}

// The name is taken by value because the routine outlives the call that started it.
eng::Routine UICommander::ExecuteC(std::string name, float delay) {
    co_yield eng::WaitSeconds{delay};
    Execute(name);
}

eng::Routine UICommander::ExecuteC(std::string name, eng::Ref<AbsUICommand> command, float delay) {
    co_yield eng::WaitSeconds{delay};
    // A command destroyed while the delay ran is not run.
    if (AbsUICommand* c = command.get()) Execute(name, c);
}
