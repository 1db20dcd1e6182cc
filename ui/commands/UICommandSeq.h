#pragma once
// One step of a command chain: the pooled object the command acts on, by name.
#include <string>

#include "ui/commands/AbsUICommand.h"

class UICommandSeq {
public:
    UICommandSeq(std::string gameObjectName, AbsUICommand* command, AbsUICommand::OnStateFn onState = {})
        : gameObjectName(std::move(gameObjectName)), command(command), onState(std::move(onState)) {}

    std::string gameObjectName;
    eng::Ref<AbsUICommand> command;
    AbsUICommand::OnStateFn onState;
};
