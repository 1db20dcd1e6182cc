/*
 * Gives the routine away by move, so a second Execute has only a moved-from one.
 */
#include "framework/commands/CoroutineCommand.h"

#include "framework/commands/Commander.h"

namespace Qv::Commands {

void CoroutineCommand::Execute(Commander* commander, const std::any& obj) {
    commander->StartRoutine(std::move(enumerator));
    OnExecuteEnd(commander, obj);
}

}  // namespace Qv::Commands
