#pragma once
// Swaps a sprite by name: `from` during the first half, `to` from the half on and
// always on the finishing sample.
#include <string>

#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

class TweenSprite : public eng::ui::UITweener {
    ENG_OBJECT(TweenSprite, eng::ui::UITweener)

    eng::Ref<eng::ui::UISprite> target;
    std::string from;
    std::string to;

protected:
    void OnUpdate(float f, bool isFinished) override;
};
