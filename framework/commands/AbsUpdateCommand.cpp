/*
 * Hands control from a component command to a plain command chain, if one is linked.
 */
#include "framework/commands/AbsUpdateCommand.h"

ENG_REGISTER(Qv::Commands::AbsUpdateCommand) {}

namespace Qv::Commands {

void AbsUpdateCommand::OnExecuteEnd(Commander* commander, const std::any& obj) {
    if (nextCommand) nextCommand->Execute(commander, obj);
}

}  // namespace Qv::Commands
