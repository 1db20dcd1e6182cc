#pragma once
// A command that plays a tween; the subclass plays it.
#include "engine/ui/UITweener.h"
#include "ui/commands/AbsUICommand.h"

class AbsUITweenCommand : public AbsUICommand {
    ENG_OBJECT(AbsUITweenCommand, AbsUICommand)

    using TweenStyle = eng::ui::UITweener::Style;

    TweenStyle style = TweenStyle::Once;
    float duration = 1;  // seconds
};
