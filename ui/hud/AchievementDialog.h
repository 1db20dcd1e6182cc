#pragma once
// Shows the achievements the profile completes one after the other, each for one
// run of its alpha tween, in the order of completion. It must be active when its
// scene starts, or it never hears of them.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Info {
class Achievement;
}
namespace eng::ui {
class UITweener;
}

class AchievementDialog : public eng::Component {
    ENG_OBJECT(AchievementDialog, eng::Component)

    eng::Ref<eng::ui::UILabel> text;
    eng::Ref<eng::ui::UISprite> icon;
    eng::Ref<eng::ui::UITweener> aa;
    std::vector<Corvel::Info::Achievement*> list;  // waiting, the one on show first
    Corvel::Info::Achievement* now = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void show(Corvel::Info::Achievement* a);

private:
    void Present(Corvel::Info::Achievement* a);
    bool subscribed_ = false;
};
