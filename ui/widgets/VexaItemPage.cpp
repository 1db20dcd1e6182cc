/*
 * Mirrors the profile's chosen booster in one icon. Nothing here listens for changes, so refresh
 * has to be called after the choice or the count changes.
 */
#include "ui/widgets/VexaItemPage.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Item.h"
#include "ui/widgets/VexaToggle.h"

ENG_REGISTER(VexaItemPage) {
    ENG_FIELD(icon);
    ENG_FIELD(num);
    ENG_FIELD(t);
}

void VexaItemPage::Start() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    refresh();
}

void VexaItemPage::refresh() {
    // Lets refresh be called before Start has run.
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    eng::ui::UISprite* i = icon.get();
    Corvel::Info::Item* rec = environment->getItem(environment->Item());
    if (!i || !rec) return;
    auto* blink = i->gameObject()->GetComponent<eng::ui::TweenAlpha>();
    if (rec->count <= 0) {
        if (blink) blink->setEnabled(true);
        i->setSpriteName("Item_Shop_jia");
    } else {
        i->setSpriteName(rec->icon);
        // The blink is stopped before alpha is set to 1; the tween may have left the icon half
        // faded, and while running it would overwrite the value.
        if (blink) blink->setEnabled(false);
        i->setAlpha(1);
    }
}
