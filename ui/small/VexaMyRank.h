/*
 * Declares a row whose week flag is a registered field, while the environment and the two labels
 * are filled in by Awake.
 */
#pragma once
// The player's own leaderboard row; nothing writes it.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class VexaMyRank : public eng::Component {
    ENG_OBJECT(VexaMyRank, eng::Component)

    bool week = false;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::ui::UILabel> num;
    eng::Ref<eng::ui::UILabel> meter;

    void Awake() override;
};
