#pragma once
// One tile of the daily reward, on the scene object named with its day "1".."7":
// the face ("all"), the received stamp ("received"), the cover of days ahead
// ("mask"), the claim button ("get_daily_reward"), the mark of days reached
// ("out"), the reward picture ("icon") and amount ("cash"). Tiles 1 to 6 pay
// coins; tile 7 gives the cloth (1, 3) until it is owned, then coins.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class VexaMainPage;

class VexaDateRewardItem : public eng::Component {
    ENG_OBJECT(VexaDateRewardItem, eng::Component)

    int num = 0;  // the tile's day
    eng::Ref<eng::GameObject> all;
    eng::Ref<eng::GameObject> receive;
    eng::Ref<eng::GameObject> mask;
    eng::Ref<eng::GameObject> get;
    eng::Ref<eng::GameObject> ot;
    eng::Ref<eng::ui::UISprite> icon;
    eng::Ref<eng::ui::UILabel> cash;
    bool has_init = false;
    eng::Ref<VexaMainPage> ui;
    int p = 0;  // today's tile, from the streak; 0 for none
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
    void init();
    void show();
    // Claims the tile's reward; only today's tile while the day's reward waits.
    void Get();

private:
    void StampAlpha(float a);
    void RemoveClaim();
};
