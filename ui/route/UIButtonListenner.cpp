/*
 * Hooks a page to the click router and links the shop dialog's tab openers to their toggles. Awake
 * subscribes first and then runs findshop, which must collect the openers before it can give each
 * one its toggle. Later clicks come in through the hook, which hands the event to the page's
 * ButtonClick.
 */
#include "ui/route/UIButtonListenner.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "level/audio/AudioManager.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/route/UIActionHandler.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/ShopRows.h"
#include "ui/widgets/VexaToggle.h"
#include "ui/widgets/VexaTogglePage.h"

ENG_REGISTER(UIButtonListenner) {
    ENG_FIELD(a);
    ENG_FIELD(shop);
    ENG_FIELD(diamond);
    ENG_FIELD(cash);
    ENG_FIELD(power);
}

void UIButtonListenner::Awake() {
    eng::Resources::UnloadUnusedAssets();
    SubscribeHook();
    findshop();
}

void UIButtonListenner::OnDestroy() { HostGuard::hideFeatureview(); }

void UIButtonListenner::SubscribeHook() {
    // The hook stays for the router's life; a page destroyed before its scene is
    // skipped rather than called.
    eng::Ref<UIButtonListenner> self(this);
    UIActionHandler::Instance()->onHandleAction.add(
        [self](Qv::UI::UIAction, const std::string&, Qv::UI::UIEvent* ev) -> bool {
            UIButtonListenner* page = self.get();
            if (!page) return false;
            // The sound comes before the page looks at the event, so it plays even when
            // ButtonClick then returns false.
            AudioManager::Instance()->click();
            return page->ButtonClick(ev);
        });
}

void UIButtonListenner::findshop() {
    eng::GameObject* dialog = eng::GameObject::Find("ShopDialog");
    if (!dialog) dialog = eng::GameObject::Find("ShopDialog_TitleBar");
    // Without a dialog nothing is collected, not even openers that lie under the page itself.
    if (!dialog) return;
    shop = dialog->transform();
    auto takeTabs = [this](eng::GameObject* root) {
        for (ShopOpen* o : root->GetComponentsInChildren<ShopOpen>()) {
            const std::string& n = o->gameObject()->name();
            if (UiTree::Contains(n, "diamond")) diamond = o;
            if (UiTree::Contains(n, "cash")) cash = o;
            if (UiTree::Contains(n, "power")) power = o;
        }
    };
    takeTabs(dialog);
    // The page is searched second, so an opener found here replaces one of the same kind from the
    // dialog.
    takeTabs(gameObject());
    for (VexaToggle* t : dialog->GetComponentsInChildren<VexaToggle>()) {
        const std::string& n = t->gameObject()->name();
        // The toggles say "Coin" and "Energy" where the openers say "cash" and "power". A toggle
        // whose opener was not found is passed over.
        if (UiTree::Contains(n, "Coin") && cash) cash->t = t;
        if (UiTree::Contains(n, "Diamond") && diamond) diamond->t = t;
        if (UiTree::Contains(n, "Energy") && power) power->t = t;
    }
    ShopRows::Attach(shop.get());
}

void UIButtonListenner::toggleNotify(eng::Transform* t) {
    if (!eng::IsAlive(t)) return;
    eng::GameObject* g = t->gameObject();
    if (g->GetComponent<VexaTogglePage>()) return;
    g->SetActive(true);
    // A toggle is activated itself, but the walk stops here so that the toggle keeps control of
    // its children.
    if (g->GetComponent<VexaToggle>()) return;
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) toggleNotify(c);
}

void UIButtonListenner::closeShop() { UiTree::SetActiveRecursively(shop.get(), false); }
