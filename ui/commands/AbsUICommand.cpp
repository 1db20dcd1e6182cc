/*
 * Gives commands their shared plumbing: ending one hands the same commander to nextCommand, which
 * is how a chain advances. A subclass must call OnExecuteEnd itself, or the chain stops there.
 */
#include "ui/commands/AbsUICommand.h"

#include "ui/commands/UICommander.h"

ENG_REGISTER(AbsUICommand) {
    ENG_FIELD(nextCommand);
    ENG_FIELD(go);
}

void AbsUICommand::Execute(UICommander*) {}

void AbsUICommand::OnExecuteEnd(UICommander* commander) {
    if (AbsUICommand* next = nextCommand.get()) next->Execute(commander);
}

void AbsUICommand::OnState(const OnStateFn& callback, UICommandState state) {
    if (callback) callback(state);
}

eng::Routine AbsUICommand::OnStateDelay(OnStateFn callback, UICommandState state, float delay) {
    co_yield eng::WaitSeconds{delay};
    if (callback) callback(state);
}
