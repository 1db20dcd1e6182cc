#pragma once
// A long-lived command: a component on a child object of the commander (one per
// command type), so it can take the engine's callbacks and keeps its fields
// between runs.
#include <any>
#include <memory>

#include "engine/Component.h"
#include "framework/commands/AbsCommand.h"

namespace Qv::Commands {

class AbsUpdateCommand : public eng::Component {
    ENG_OBJECT(AbsUpdateCommand, eng::Component)

    std::shared_ptr<AbsCommand> nextCommand;

    virtual void Execute(Commander* commander, const std::any& obj) = 0;
    void OnExecuteEnd(Commander* commander, const std::any& obj);
};

}  // namespace Qv::Commands
