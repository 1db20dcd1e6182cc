/*
 * Registers the tween settings as fields; playing is left to subclasses.
 */
#include "ui/commands/AbsUITweenCommand.h"

ENG_REGISTER(AbsUITweenCommand) {
    ENG_FIELD(style);
    ENG_FIELD(duration);
}
