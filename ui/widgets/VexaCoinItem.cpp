/*
 * Fills a coin pack's two labels from the profile's record and buys that pack. Start finds the
 * labels by name, settles the pack number and caches the record, which buy() then hands to the
 * profile.
 */
#include "ui/widgets/VexaCoinItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaCoinItem) { ENG_FIELD(num); }

void VexaCoinItem::Start() {
    for (eng::GameObject* g : UiTree::Postorder(gameObject())) {
        if (UiTree::Contains(g->name(), "num")) text_num = g->GetComponent<eng::ui::UILabel>();
        if (UiTree::Contains(g->name(), "cost")) text_cost = g->GetComponent<eng::ui::UILabel>();
    }
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    if (num == 0) num = UiNames::LastDigits(gameObject()->name(), 1);
    t = environment->getCoin(num);
    if (!t) {
        eng::Log::error("VexaCoinItem", "no coin pack " + std::to_string(num) + " for \"" + gameObject()->name() + "\"");
        return;
    }
    if (auto* l = text_cost.get()) l->text = std::to_string(t->cost_diamond);
    // Amounts over 10000 are cut to whole thousands: 12500 reads "x12 k", while 10000 itself reads
    // "x10000".
    if (auto* l = text_num.get())
        l->text = t->coin > 10000 ? "x" + std::to_string(t->coin / 1000) + " k" : "x" + std::to_string(t->coin);
}

bool VexaCoinItem::buy() {
    // The lookup is retried once Start has set environment; before that, or with no such pack,
    // buy() returns false.
    if (!t && environment) t = environment->getCoin(num);
    return t && Corvel::Constant::MyEnvironment::GetInstance().buyCoin(*t);
}
