#pragma once
// One leaderboard row: numbered by its list when it wakes and renamed to that
// number in two digits; it gets a position tween the first time it is enabled.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class VexaRankList;

class VexaRankItem : public eng::Component {
    ENG_OBJECT(VexaRankItem, eng::Component)

    eng::Ref<VexaRankList> list;
    int num = 0;
    eng::Ref<eng::ui::UILabel> time;
    eng::Ref<eng::ui::UILabel> n;
    eng::Ref<eng::ui::UILabel> meter;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    int p = 0;  // enablings counted once

    void refresh() {}

    void Awake() override;
    void OnEnable() override;
};
