/*
 * Binds a booster row to the profile's record of the same number. Awake finds the widgets, settles
 * num and sets the frame, OnEnable fills in the texts, and choose and buy write to the profile
 * before they touch the display. The profile's Item() holds the current choice, and the list is
 * told of each new one.
 */
#include "ui/widgets/VexaItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"
#include "ui/widgets/ItemList.h"

ENG_REGISTER(VexaItem) {
    ENG_FIELD(num);
    ENG_FIELD(list);
}

void VexaItem::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // Descendants before the node: the deepest match of each name wins.
    for (eng::GameObject* g : UiTree::Postorder(gameObject())) {
        const std::string& n = g->name();
        if (n == "board") s = g->GetComponent<eng::ui::UISprite>();
        else if (n == "icon") icon = g->GetComponent<eng::ui::UISprite>();
        else if (n == "item_cost") cost = g->GetComponent<eng::ui::UILabel>();
        else if (n == "shuliang") count = g->GetComponent<eng::ui::UILabel>();
        else if (n == "item_name") u_name = g->GetComponent<eng::ui::UILabel>();
    }
    if (num == 0) {
        num = UiNames::LastDigits(gameObject()->name(), 1);
        // A negative result means the name has no number at its end; num returns to 0 after the
        // error is logged.
        if (num < 0) {
            eng::Log::error("VexaItem", "booster row \"" + gameObject()->name() + "\" does not end in its number");
            num = 0;
        }
    }
    // Restores the stored choice when the row wakes, and gives the list its starting row without
    // writing to the profile.
    if (num == environment->Item()) {
        if (ItemList* l = list.get()) l->choose(this);
        Frame("3");
    } else {
        Frame("4");
    }
}

void VexaItem::OnEnable() {
    // Read again at each enabling, so a count that changed while the row was hidden is right when
    // it shows. Without a record the labels keep what they had.
    item = environment ? environment->getItem(num) : nullptr;
    if (!item) return;
    if (auto* l = u_name.get()) l->text = item->item_name;
    if (auto* i = icon.get()) i->setSpriteName(item->icon);
    if (auto* l = count.get()) l->text = std::to_string(item->count);
    if (auto* l = cost.get()) l->text = std::to_string(item->item_coin);
}

void VexaItem::choose() {
    // Choosing the current booster again changes nothing, neither in the profile nor in the list.
    if (num == environment->Item()) return;
    environment->setItem(num);
    if (ItemList* l = list.get()) l->choose(this);
    // Set after the list's call, so this row ends with the chosen frame whatever that call did to
    // it.
    Frame("3");
}

void VexaItem::unchoose() { Frame("4"); }

bool VexaItem::buy() {
    // The count label is rewritten from the profile after a successful purchase, so it shows the
    // stored number rather than one added up here.
    if (!environment->buyItem(num)) return false;
    if (auto* l = count.get())
        if (Corvel::Info::Item* rec = environment->getItem(num)) l->text = std::to_string(rec->count);
    return true;
}

void VexaItem::Frame(const char* sprite) {
    if (auto* f = s.get()) f->setSpriteName(sprite);
}
