/*
 * Counts and prices the revive offers and takes the payment. show() raises the controller's
 * counter and keeps the result as n, and buy() charges for that same n, so show() has to come
 * first.
 */
#include "ui/hud/VexaResurrectionPage.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "level/GameController.h"
#include "ui/common/LevelLink.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaResurrectionPage) {
    ENG_FIELD(cost_diamond);
    ENG_FIELD(cost_coin);
    ENG_FIELD(n);
}

// Offer 2 costs 5, offer 3 costs 10, and from offer 11 on the price stays at 50.
int VexaResurrectionPage::Price(int n) { return n <= 1 ? 100 : std::min(50, 5 * n - 5); }

void VexaResurrectionPage::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    game = LevelLink::Find();
}

void VexaResurrectionPage::show() {
    if (!game) game = LevelLink::Find();
    if (GameController* g = game.get()) n = ++g->resurrection_times;
    // Everything is switched on before the label of the other currency is hidden; the reverse
    // order would show both prices.
    UiTree::SetActiveRecursively(gameObject(), true);
    if (n == 1) {
        if (auto* l = cost_diamond.get()) UiTree::SetActiveRecursively(l->gameObject(), false);
        if (auto* l = cost_coin.get()) l->text = std::to_string(Price(n));
    } else {
        if (auto* l = cost_coin.get()) UiTree::SetActiveRecursively(l->gameObject(), false);
        if (auto* l = cost_diamond.get()) l->text = std::to_string(Price(n));
    }
}

bool VexaResurrectionPage::buy() {
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    return environment->buyResurrection(n);
}
