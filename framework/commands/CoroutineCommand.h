#pragma once
// Starts a routine on the commander and hands over to the next command at once:
// the chain does not wait for the routine, which goes on beside it. The routine
// runs once; executing the command again starts nothing.
#include "engine/Routine.h"
#include "framework/commands/AbsCommand.h"

namespace Qv::Commands {

class CoroutineCommand : public AbsCommand {
public:
    explicit CoroutineCommand(eng::Routine enumerator) : enumerator(std::move(enumerator)) {}

    void Execute(Commander* commander, const std::any& obj) override;

private:
    eng::Routine enumerator;
};

}  // namespace Qv::Commands
