/*
 * Fills a diamond pack's labels from the profile's record and passes its purchase to the host.
 * Start must run first, as it settles the number that buy() sends.
 */
#include "ui/widgets/VexaDiamondItem.h"

#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaDiamondItem) { ENG_FIELD(num); }

void VexaDiamondItem::Start() {
    for (eng::GameObject* g : UiTree::Postorder(gameObject())) {
        if (UiTree::Contains(g->name(), "num")) text_num = g->GetComponent<eng::ui::UILabel>();
        if (UiTree::Contains(g->name(), "cost")) text_cost = g->GetComponent<eng::ui::UILabel>();
    }
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // A number set in the scene wins; otherwise the last character of the name counts, so a name
    // ending in "pack3" gives 3.
    if (num == 0) num = UiNames::LastDigits(gameObject()->name(), 1);
    t = environment->getBuck(num);
    if (!t) {
        eng::Log::error("VexaDiamondItem", "no diamond pack " + std::to_string(num) + " for \"" + gameObject()->name() + "\"");
        return;
    }
    std::ostringstream price;
    price << t->cost;  // the price's plain decimal text, 0.99 as "0.99"
    if (auto* l = text_cost.get()) l->text = price.str();
    if (auto* l = text_num.get()) l->text = "x" + std::to_string(t->diamond);
}

bool VexaDiamondItem::buy() {
    // The cached record is not needed here, just num. It must be settled by then, since 0 is the
    // product number ShopRows uses for the energy limit.
    return HostGuard::Ask("purchase", [this] { return testAndroid::purchase(num); }, false);
}
