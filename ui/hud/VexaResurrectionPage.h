#pragma once
// The paid-revive offer. The n-th offer of an attempt costs 100 coins for n = 1,
// else min(50, 5 n - 5) diamonds; the level controller counts the offers and its
// restart sets the count back to 0.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class GameController;

class VexaResurrectionPage : public eng::Component {
    ENG_OBJECT(VexaResurrectionPage, eng::Component)

    eng::Ref<eng::ui::UILabel> cost_diamond;
    eng::Ref<eng::ui::UILabel> cost_coin;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<GameController> game;
    int n = 0;  // this offer's number within the attempt

    // The price of offer n: coins for the first, diamonds after.
    static int Price(int n);

    void Awake() override;
    void show();
    // Takes the price; false when the balance is short.
    bool buy();
};
