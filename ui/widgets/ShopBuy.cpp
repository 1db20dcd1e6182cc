/*
 * Listens to the profile's purchase events and shows each gain as an icon and a text. Awake
 * subscribes the three handlers and looks up the label's dispear; each handler fills in the sprite
 * and the text, then Play starts the animation from its beginning. OnDestroy drops the
 * subscriptions.
 */
#include "ui/widgets/ShopBuy.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/widgets/dispear.h"

ENG_REGISTER(ShopBuy) {
    ENG_FIELD(text);
    ENG_FIELD(icon);
}

void ShopBuy::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    environment->onbuyCash.add(this, &ShopBuy::buyCash);
    environment->onbuyDiamond.add(this, &ShopBuy::buyDiamond);
    environment->onbuyPower.add(this, &ShopBuy::buyPower);
    // The animation sits on the label's own object; without a label or a dispear there, d stays
    // empty and Play does nothing.
    if (auto* l = text.get()) d = l->gameObject()->GetComponent<dispear>();
}

void ShopBuy::OnDisable() {
    // Ends the animation along with the popup, so it is not left halfway when the popup is enabled
    // again.
    if (dispear* f = d.get()) f->end();
}

void ShopBuy::OnDestroy() {
    // The profile outlives the scene; it must not call a gone popup.
    if (!environment) return;
    // Each removal must match an add in Awake, object and method alike; a new event needs a line
    // in both places.
    environment->onbuyCash.remove(this, &ShopBuy::buyCash);
    environment->onbuyDiamond.remove(this, &ShopBuy::buyDiamond);
    environment->onbuyPower.remove(this, &ShopBuy::buyPower);
}

void ShopBuy::buyDiamond(int num) {
    if (auto* l = text.get()) l->text = "+" + std::to_string(num);
    if (auto* i = icon.get()) i->setSpriteName("baoshi");
    Play();
}

void ShopBuy::buyCash(int num) {
    if (auto* i = icon.get()) i->setSpriteName("jingbi01");
    if (auto* l = text.get()) l->text = "+" + std::to_string(num);
    Play();
}

void ShopBuy::buyPower() {
    if (auto* i = icon.get()) i->setSpriteName("cell");
    if (auto* l = text.get()) l->text = "MAX";
    Play();
}

void ShopBuy::Play() {
    dispear* f = d.get();
    if (!f) return;
    // Enabling again restarts the label; a running one is restarted by hand.
    if (f->enabled()) f->setEnabled(false);
    f->setEnabled(true);
}
