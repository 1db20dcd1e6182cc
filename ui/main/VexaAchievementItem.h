#pragma once
// One row of the achievements list: numbered in the order the rows are made, it
// shows its achievement's progress (counts, minutes or hours by `type`), the
// collect button once the target is reached (counted on the menu's badge) and the
// collected mark once the diamonds were taken.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Achievement;
}
class VexaMainPage;

class VexaAchievementItem : public eng::Component {
    ENG_OBJECT(VexaAchievementItem, eng::Component)

    Corvel::Info::Achievement* a = nullptr;
    int num = 0;  // achievement 1 to 27
    eng::Ref<eng::ui::UILabel> id;
    eng::Ref<eng::ui::UILabel> description;
    eng::Ref<eng::ui::UILabel> money;
    eng::Ref<eng::ui::UILabel> text;
    eng::Ref<eng::ui::UILabel> progress_text;
    eng::Ref<eng::ui::UISprite> icon;
    eng::Ref<eng::ui::UISprite> baoshi;
    eng::Ref<eng::ui::UISlider> progress_bar;
    eng::Ref<eng::GameObject> complete;
    eng::Ref<eng::GameObject> receive;
    eng::Ref<eng::GameObject> bg;
    eng::Ref<eng::GameObject> progress_page;
    eng::Ref<eng::GameObject> progress_in;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    int count = 0;
    eng::Ref<VexaMainPage> ui;
    // The row's `type` (named so here and in data because every engine object has
    // type()): progress shown as 0 counts, 1 minutes, 2 hours.
    int rowType = 0;

    void Awake() override;
    void refresh();
    // Collects the reward of a reached achievement, once.
    void Reward();
    void find(eng::Transform* t);
    void findf(eng::Transform* t);
};
