/*
 * Passes control along the chain; without a successor the chain ends here.
 */
#include "framework/commands/AbsCommand.h"

namespace Qv::Commands {

void AbsCommand::OnExecuteEnd(Commander* commander, const std::any& obj) {
    if (nextCommand) nextCommand->Execute(commander, obj);
}

}  // namespace Qv::Commands
