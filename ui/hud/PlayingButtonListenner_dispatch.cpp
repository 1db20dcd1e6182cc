// The HUD's buttons, dispatched by the clicked object's name: "is" compares the
// whole name, "has" looks for the text in it (case-sensitive); the first row that
// matches acts.
#include "engine/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "level/GameController.h"
#include "level/audio/AudioManager.h"
#include "level/replay/ReplayController.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/hud/PlayingButtonListenner.h"
#include "ui/hud/VexaResurrectionPage.h"
#include "ui/widgets/ItemInformation.h"
#include "ui/widgets/ShopNotice.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/ShopRows.h"
#include "ui/widgets/VexaItem.h"
#include "ui/widgets/dispear.h"
#include "ui/widgets/yindaodaoju.h"

namespace {

bool Has(const std::string& name, const char* part) { return UiTree::Contains(name, part); }

// Looks one level up only, for buttons whose row component sits on their parent. Null when there
// is no parent or the parent lacks a T.
template <typename T>
T* OnParent(eng::GameObject* button) {
    eng::Transform* p = button->transform()->parent();
    return p ? p->gameObject()->GetComponent<T>() : nullptr;
}

// The floating label's anchor follows the clicked button.
void AnchorOn(dispear* label, eng::GameObject* button) {
    if (!label) return;
    if (auto* a = label->gameObject()->GetComponent<eng::ui::UIAnchor>()) a->container = button;
}

}  // namespace

// True means the click is dealt with, so the widget's own action does not follow; false leaves the
// click to it. The controller's flags pick one of three tables, and the low tier is tested first,
// so it wins if the tutorial flag is set as well.
bool PlayingButtonListenner::ButtonClick(Qv::UI::UIEvent* button) {
    // While this flag is set every click is swallowed, so a second touch cannot start anything
    // else.
    if (is_restart) return true;
    if (!button || !button->gameObject()) return false;
    const std::string name = button->gameObject()->name();
    if (Low()) return DispatchLow(name);
    if (Tutorial()) return DispatchTutorial(name);
    return DispatchFull(button, name);
}

// The tests are separate rather than else-ifs, so a name holding two of the words runs both
// actions. A name that matches nothing still counts as dealt with.
bool PlayingButtonListenner::DispatchLow(const std::string& name) {
    GameController* g = game.get();
    if (Has(name, "Pause")) {
        // The one button both opens and closes the page; the controller's pause() is called either
        // way, as it is for Resume.
        eng::GameObject* p = pause.get();
        if (p && p->activeInHierarchy()) CloseSettings();
        else ShowSettings();
        if (g) g->pause();
    }
    if (Has(name, "Resume")) {
        CloseSettings();
        if (g) g->pause();
    }
    if (Has(name, "Quit") && g) g->quit();
    return true;
}

// The first four names must match exactly; the later rows look for a part of the name, so several
// buttons can share one action.
bool PlayingButtonListenner::DispatchTutorial(const std::string& name) {
    if (name == "end_tips_confirm") {
        hideEndTips();
    } else if (name == "Notifacation_off") {
        hideNotifacation();
    } else if (name == "Notifacation_on") {
        // Closes the page like the off button, but this one also stores the choice.
        hideNotifacation();
        environment->setNotifacation(true);
    } else if (name == "Skip") {
        if (GameController* g = game.get()) g->Win();
    } else if (Has(name, "Checkout_Back") || Has(name, "shop_open") || Has(name, "ItemShopOpen")) {
        // The tutorial's checkout has no shop yet: these lead on to the level list.
        LoadThroughLoading("GameList");
    } else if (Has(name, "Next")) {
        // The checkout's way out, shown once the last question is answered; the
        // controller's next() leaves the tutorial for the level list.
        if (GameController* g = game.get()) g->next();
    }
    // Any other widget of the tutorial does nothing: a stray touch must not leave it.
    return true;
}

// Handles clicks while the pause page is open. Names must match exactly, and DispatchFull counts
// the click as dealt with even when none does, so the play page's buttons do not react meanwhile.
void PlayingButtonListenner::DispatchPausePage(eng::GameObject* button, const std::string& name) {
    GameController* g = game.get();
    if (name == "Restart_Button") {
        AnchorOn(koutili.get(), button);
        restart();
    } else if (name == "Resume_Button") {
        CloseSettings();
        if (g) g->pause();
    } else if (name == "Quit_Button") {
        if (g) g->quit();
    } else if (name == "Invert_Button") {
        // Flips the sign: 1 becomes -1, which ShowTips takes as inverted, and the next press flips
        // it back. ShowInvert comes after, once the new value is stored.
        environment->setInvert(-environment->Invert());
        ShowInvert();
    } else if (name == "Help_Button") {
        ShowHelp();
    }
}

// The order of the rows is part of the behaviour, since names are matched by parts: during a
// replay, a button with both Replay and Pause in its name must reach the replay block before the
// plain Pause row, which would open the pause page.
bool PlayingButtonListenner::DispatchFull(Qv::UI::UIEvent* event, const std::string& name) {
    GameController* g = game.get();
    eng::GameObject* button = event->gameObject();
    CheckoutPage* checkout = check.get();
    const bool checkoutOpen = checkout && checkout->gameObject()->activeInHierarchy();

    if (Has(name, "End_Complete")) {
        LoadThroughLoading("Main");
        return true;
    }
    if (Has(name, "unlock_scene_yes")) {
        UiTree::SetActiveRecursively(unlock_tips.get(), false);
        return true;
    }
    if (Has(name, "Rate")) {
        // Only a name with both Rate and Open starts the rating; another Rate button just closes
        // the page.
        if (Has(name, "Open")) HostGuard::Run("Rate", [] { testAndroid::Rate(); });
        CloseRate();
        return true;
    }
    if (Has(name, "Resurrection_No")) {
        fail();
        if (g) g->pause();
        return true;
    }
    if (Has(name, "Resurrection_Yes")) {
        VexaResurrectionPage* r = resurrection.get();
        // The purchase is tried first. Only when it succeeds does the page close and the
        // controller's resurrection() run, followed by the play page and pause(). Otherwise
        // nothing is revived and the shop opens.
        if (r && r->buy()) {
            UiTree::SetActiveRecursively(r->gameObject(), false);
            if (g) g->resurrection();
            ShowGame();
            if (g) g->pause();
        } else {
            GameController* c = game.get();
            // The first argument is false only when resurrection_times is 1; without a controller
            // it is true.
            ShopRows::NotEnough(!c || c->resurrection_times != 1, this);
            showShop();
        }
        return true;
    }
    if (Has(name, "shop_quit")) {
        UiTree::SetActiveRecursively(shop.get(), false);
        // Only a shop closed over an open checkout brings up the feature view.
        if (checkoutOpen) HostGuard::showFeatureview();
        return true;
    }
    if (Has(name, "ItemShopOpen")) {
        UiTree::SetActiveRecursively(ItemShop.get(), true);
        // Only a HUD that still has the hint removes it and tells the environment; without one the
        // shop just opens.
        if (yindaodaoju* hint = y.get()) {
            eng::Destroy(hint->gameObject());
            environment->Yindaodaoju();
        }
        return true;
    }
    if (Has(name, "ItemShop_Close")) {
        UiTree::SetActiveRecursively(ItemShop.get(), false);
        return true;
    }
    // The shop rows; a shop opener comes later in the table.
    if (!Has(name, "shop_open") && ShopRows::Click(*this, button)) return true;
    // Stands before the pause page's block because help is opened from that page: if the page is
    // still active, its block would swallow this click.
    if (Has(name, "help_close")) {
        CloseHelp();
        return true;
    }
    if (eng::GameObject* s = Settings.get(); s && s->activeInHierarchy()) {
        DispatchPausePage(button, name);
        return true;
    }
    // In a replay only names with Replay in them work here; others are refused with false, so rows
    // such as Restart, Next and Back cannot act.
    if (g && g->isReplay) {
        if (!Has(name, "Replay")) return false;
        if (Has(name, "Close")) {
            g->replayClose();
        } else if (Has(name, "Replay_Switch_Off")) {
            // The replay is closed first and the switch changed after; a name with Close takes the
            // row above and leaves the switch alone.
            g->replayClose();
            g->replaySwitchChange();
        } else if (Has(name, "Pause")) {
            if (g->replay) g->replay->ispause = !g->replay->ispause;
        }
        return true;
    }
    if (Has(name, "daoju")) {
        if (g) g->useItem();
        return true;
    }
    if (Has(name, "Restart") || Has(name, "Retry")) {
        restart();
        AnchorOn(koutili.get(), button);
        return true;
    }
    if (Has(name, "Next")) {
        // Without power the next level is not started; the shop opens on the power tab instead.
        if (environment->Power() <= 0) OpenShop(power.get(), "Powerless");
        else if (g) g->next();
        return true;
    }
    if (Has(name, "Pause")) {
        ShowSettings();
        if (g) g->pause();
        return true;
    }
    if (Has(name, "Back")) {
        if (g) g->quit();
        // The item rows still get the click, but their result is dropped.
        DispatchItems(event, name);
        // Leaving the level is the whole answer: the widget's own action does not run too.
        return true;
    }
    // A shop_open name, passed over by the earlier shop test, reaches ShopRows at the end of this
    // call.
    return DispatchItems(event, name);
}

bool PlayingButtonListenner::DispatchItems(Qv::UI::UIEvent* event, const std::string& name) {
    eng::GameObject* button = event->gameObject();
    // The clicked object is itself a booster row here; for the buy and information buttons below,
    // the row is the parent.
    if (auto* item = button->GetComponent<VexaItem>()) {
        item->choose();
        return true;
    }
    if (name == "buy_item") {
        auto* row = OnParent<VexaItem>(button);
        if (!row) return true;
        // Tested before buy(), so no purchase is tried for a booster that is already full.
        if (environment->boostersFull(row->num)) {
            ShopNotice::Show("Boosters full", this);
        } else if (row->buy()) {
            ShopNotice::Show("Booster bought", this);
            AudioManager::Instance()->Buybooster();
            // A bought booster is chosen at once, so its row needs no second click.
            row->choose();
        } else {
            ShopRows::NotEnough(false, this);
            // A failed purchase leads on to the cash tab.
            OpenShop(cash.get(), "BuyItem");
        }
        return true;
    }
    if (Has(name, "item_information")) {
        auto* row = OnParent<VexaItem>(button);
        // show() gets null when the button's parent is not a booster row.
        if (auto* info = item_information.get()) info->show(row ? row->item : nullptr);
        return true;
    }
    if (Has(name, "item_tips_ok")) {
        if (auto* info = item_information.get()) UiTree::SetActiveRecursively(info->gameObject(), false);
        return true;
    }
    // Whatever is left may be a shop row; its answer becomes the result, so an unknown name can
    // still come back as false.
    return ShopRows::Click(*this, button);
}
