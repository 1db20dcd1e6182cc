// The HUD's pages: play, pause, replay, help, rating, closing page; the death
// pages and the checkout; the restart; the back key.
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"
#include "framework/scenes/SceneManager.h"
#include "level/GameController.h"
#include "level/audio/AudioManager.h"
#include "level/endless/EndlessManager.h"
#include "level/replay/ReplayController.h"
#include "level/runner/ControlHints.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Item.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/hud/PlayingButtonListenner.h"
#include "ui/hud/VexaBackPage.h"
#include "ui/hud/VexaResurrectionPage.h"
#include "ui/widgets/ItemInformation.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/ShopRows.h"
#include "ui/widgets/dispear.h"

namespace {

bool Active(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

}  // namespace

// Outside the tutorial the page is not switched on as a whole. toggleNotifyGame walks it and turns
// on only the parts that apply now, so the clock in endless mode or a used booster is not brought
// back.
void PlayingButtonListenner::ShowGame() {
    eng::GameObject* page = Game.get();
    if (Tutorial()) {
        UiTree::SetActiveRecursively(page, true);
        return;
    }
    GameController* g = game.get();
    // The life count comes from the level controller when it has a c, else from the HUD's own life
    // field, so the page can be drawn without a controller.
    const int L = g && g->c ? g->c->life : life;
    initLife2(L);
    if (auto* icon = daoju_icon.get(); icon && g && g->item && icon->spriteName() != g->item->icon)
        icon->setSpriteName(g->item->icon);
    if (page) toggleNotifyGame(page->transform());
}

// Climbs from the clock label to the ancestor that sits directly under the Game page. With page >
// A > B > label the result is A, so hiding it takes the clock's surroundings too. The result is
// null when the label is not below the page.
eng::GameObject* PlayingButtonListenner::ClockBox() const {
    eng::GameObject* page = Game.get();
    eng::ui::UILabel* clock = time_recorder.get();
    if (!page || !clock) return nullptr;
    for (eng::Transform* t = clock->transform(); t; t = t->parent())
        if (t->parent() == page->transform()) return t->gameObject();
    return nullptr;
}

// Switches a node on and then its children, parent first. It never switches anything off: an early
// return leaves the node and its whole subtree as they were, so a part that must be hidden has to
// be hidden already.
void PlayingButtonListenner::toggleNotifyGame(eng::Transform* t) {
    eng::GameObject* node = t->gameObject();
    if (UiTree::Contains(node->name(), "life_")) return;
    // Endless mode has no clock: the level clock runs without being shown, so the
    // clock stays hidden rather than showing a time that never changes.
    if (Endless() && node == ClockBox()) return;
    // The booster button comes up only with an item in stock whose item_time is still 0, and not
    // for item 3 in endless mode. Without a controller noBooster is true and the button is left
    // alone.
    if (eng::ui::UISprite* button = daoju_.get(); button && node == button->gameObject()) {
        GameController* g = game.get();
        const bool noBooster = !g || !g->item || g->item->count <= 0;
        const bool frozenInEndless = environment->Item() == 3 && Endless();
        const bool used = g && g->item_time != 0;
        if (frozenInEndless || noBooster || used) return;
    }
    node->SetActive(true);
    // The loop runs over its own copy of the child list, so changes to the hierarchy while nodes
    // are switched on cannot disturb it.
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) toggleNotifyGame(c);
}

void PlayingButtonListenner::ShowReplay(bool isshow) {
    UiTree::SetActiveRecursively(Replay.get(), isshow);
    // The page shows all of itself; of play and pause only the one that applies.
    if (GameController* g = game.get(); isshow && g && g->replay) g->replay->ShowButtons();
    if (isshow) UiTree::SetActiveRecursively(Game.get(), false);
    else ShowGame();
    // BackKey pairs every opening and closing of the settings page with a pause() call, so closing
    // the page here makes the same call.
    if (Active(Settings.get())) {
        CloseSettings();
        if (GameController* g = game.get()) g->pause();
    }
}

void PlayingButtonListenner::ShowReplay() { UiTree::SetActiveRecursively(Replay.get(), true); }
void PlayingButtonListenner::CloseReplay() { UiTree::SetActiveRecursively(Replay.get(), false); }
void PlayingButtonListenner::CloseGame() { UiTree::SetActiveRecursively(Game.get(), false); }

// When Low() holds, the pause page stands in for Settings. CloseSettings makes the same choice, so
// the two must change together.
void PlayingButtonListenner::ShowSettings() {
    HostGuard::showFeatureview();
    UiTree::SetActiveRecursively(Low() ? pause.get() : Settings.get(), true);
}

void PlayingButtonListenner::CloseSettings() {
    HostGuard::hideFeatureview();
    UiTree::SetActiveRecursively(Low() ? pause.get() : Settings.get(), false);
}

void PlayingButtonListenner::CloseCheckout() {
    if (CheckoutPage* c = check.get()) UiTree::SetActiveRecursively(c->gameObject(), false);
    HostGuard::hideFeatureview();
}

void PlayingButtonListenner::ShowHelp() {
    if (eng::GameObject* h = HelpPage.get()) {
        UiTree::SetLabelText(h, "Text", ControlHints::Help(ControlHints::Touch(), environment->Invert() == -1));
        UiTree::SetActiveRecursively(h, true);
        // The help page hides the feature view that came with the settings page; CloseHelp brings
        // it back only if Settings is still open underneath.
        HostGuard::hideFeatureview();
    }
}

void PlayingButtonListenner::CloseHelp() {
    if (eng::GameObject* h = HelpPage.get()) {
        UiTree::SetActiveRecursively(h, false);
        if (Active(Settings.get())) HostGuard::showFeatureview();
    }
}

void PlayingButtonListenner::ShowRate() {
    if (eng::GameObject* r = RatePage.get()) {
        UiTree::SetActiveRecursively(r, true);
        environment->Rate();
    }
}

void PlayingButtonListenner::CloseRate() { UiTree::SetActiveRecursively(RatePage.get(), false); }
void PlayingButtonListenner::HideLast() { UiTree::SetActiveRecursively(last_level.get(), false); }

void PlayingButtonListenner::ShowLast() {
    eng::GameObject* page = last_level.get();
    UiTree::SetActiveRecursively(page, true);
    // The gift is paid once per profile; a later win of the last level says so.
    if (environment->payLastLevelGift() || !page) return;
    // This has to follow the recursive activation above, which would switch the gift back on.
    // Objects are matched by exact name, so the scene must keep the names "Gift" and "Text".
    for (eng::GameObject* g : UiTree::Postorder(page)) {
        if (g->name() == "Gift") UiTree::SetActiveRecursively(g, false);
        if (g->name() == "Text")
            if (auto* l = g->GetComponent<eng::ui::UILabel>())
                l->text = "You have finished every level again.\nThe gift was yours the first time.";
    }
}

// The pages at the end form a chain: closing the end tips opens the notification, and closing that
// one switches on the checkout's next object.
void PlayingButtonListenner::hideEndTips() {
    UiTree::SetActiveRecursively(endTips.get(), false);
    showNotifacation();
}

void PlayingButtonListenner::showNotifacation() { UiTree::SetActiveRecursively(notifacation.get(), true); }

void PlayingButtonListenner::hideNotifacation() {
    UiTree::SetActiveRecursively(notifacation.get(), false);
    if (CheckoutPage* c = check.get()) UiTree::SetActiveRecursively(c->next.get(), true);
}

void PlayingButtonListenner::OnSceneUnlock(int scene) {
    if (auto* l = unlock_text.get()) l->text = "You have collected " + std::to_string(environment->Star());
    if (auto* l = unlock_text2.get()) l->text = "Scene " + std::to_string(scene) + " has been unlocked";
    UiTree::SetActiveRecursively(unlock_tips.get(), true);
}

void PlayingButtonListenner::ShowInvert() {
    auto* l = invert_text.get();
    if (!l) return;
    // Only 1 reads as OFF. Any other value reads as ON, while ShowHelp tests for -1, so the
    // setting is expected to be 1 or -1.
    if (environment->Invert() == 1) {
        l->text = "OFF";
        l->color = eng::Color{1, 1, 1, 1};
    } else {
        l->text = "ON";
        l->color = invert_text_color;
    }
}

void PlayingButtonListenner::OpenShop(ShopOpen* tab, const char* reason) {
    ShopRows::OpenShop(*this, tab, reason);
}

void PlayingButtonListenner::LoadThroughLoading(const std::string& scene) {
    // The target scene is handed over as a parameter of "Loading", so it must be set before that
    // scene is loaded.
    scenemanager->SetSceneParams("Loading", eng::Json{{"Scene", scene}});
    eng::SceneManager::LoadScene("Loading");
}

// Play resumes, or the checkout is reached, through the back page when the run has failed or lives
// remain. Otherwise, with no controller as well, the revive offer comes up.
void PlayingButtonListenner::ShowBackPage() {
    GameController* g = game.get();
    ThirdPersonController* runner = g ? g->playerController.get() : nullptr;
    if ((runner && runner->failed) || (g && g->life > 0)) {
        if (VexaBackPage* b = back_page.get()) b->setEnabled(true);
    } else {
        showResurrection();
    }
}

void PlayingButtonListenner::showResurrection() {
    if (VexaResurrectionPage* r = resurrection.get()) r->show();
    CloseGame();
    // A settings page opened by BackKey already came with a pause() call, so pause() is called
    // here only when the page was closed.
    if (Active(Settings.get())) CloseSettings();
    else if (GameController* g = game.get()) g->pause();
}

void PlayingButtonListenner::showShop() {
    GameController* g = game.get();
    // The tab follows the currency of the current offer: offer 1 costs 100 coins and opens cash,
    // offer 2 costs 5 diamonds and opens diamond.
    OpenShop(g && g->resurrection_times == 1 ? cash.get() : diamond.get(), "Revive");
}

void PlayingButtonListenner::fail() {
    GameController* g = game.get();
    if (Endless()) {
        EndlessManager* e = g ? g->endless_manager.get() : nullptr;
        if (e) e->over();
        if (!environment->rate && e && e->me >= kRateMetres) ShowRate();
    } else {
        AudioManager::Instance()->Fail();
        // Scene and level are folded into one running number, ten levels to a scene: scene 1 level
        // 1 gives 1, scene 2 level 7 gives 7 + 20 - 10 = 17.
        ZendalLogger::Instance().Level_Play_Failed(environment->game_days,
                                                   environment->Lv() + environment->Scene() * 10 - 10);
    }
    if (VexaResurrectionPage* r = resurrection.get()) UiTree::SetActiveRecursively(r->gameObject(), false);
    CloseGame();
    // The runner must be failed before ShowCheckout, because ShowBackPage reads runner->failed.
    // With no lives left and the flag clear it would put up the revive offer again.
    if (ThirdPersonController* runner = g ? g->playerController.get() : nullptr) runner->fail();
    ShowCheckout();
}

// The back page starts first and the checkout opens over it. When its tween ends, VexaBackPage
// finds the checkout active and shows the feature view.
void PlayingButtonListenner::ShowCheckout() {
    ShowBackPage();
    if (CheckoutPage* c = check.get()) c->show();
}

void PlayingButtonListenner::Win() {
    CloseGame();
    if (!environment->rate && environment->Lv() == kRateLevel) ShowRate();
    // Level 10 of scene 4 is the last one, so the closing page takes the place of the checkout.
    if (environment->Lv() == 10 && environment->Scene() == 4) {
        ShowLast();
        return;
    }
    ShowCheckout();
}

// Takes one power and only requests the restart. LateUpdate carries it out once the koutili label
// has finished. With no power left nothing is taken and the power shop opens instead.
void PlayingButtonListenner::restart() {
    if (environment->Power() <= 0) {
        OpenShop(power.get(), "Powerless");
        return;
    }
    environment->setPower(environment->Power() - 1);
    is_restart = true;
    if (dispear* k = koutili.get()) k->setEnabled(true);
}

void PlayingButtonListenner::LateUpdate() {
    if (is_restart) {
        // A label that cannot run (missing, or on a hidden object) does not hold the restart.
        if (dispear* k = koutili.get(); k && k->isActiveAndEnabled()) return;
        // The flag is cleared before the work so that the restart runs once. The pages are closed
        // before gameRestart, and the back key is not read in a frame that has a restart pending.
        is_restart = false;
        CloseSettings();
        CloseGame();
        CloseCheckout();
        ShowTips();
        if (GameController* g = game.get()) g->gameRestart();
        return;
    }
    if (Tutorial()) return;
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    BackKey();
}

// One press undoes one layer: an ad first, then the replay, then whichever page is found first in
// the chain below. Reordering the tests changes which page closes when several are open.
void PlayingButtonListenner::BackKey() {
    if (HostGuard::isAdsShowing()) {
        HostGuard::hideAds();
        return;
    }
    GameController* g = game.get();
    if (!g) return;
    // Here the back key just flips the pause page, and pause() is called both ways.
    if (Low()) {
        if (Active(pause.get())) CloseSettings();
        else ShowSettings();
        g->pause();
        return;
    }
    if (g->isReplay) {
        g->replayClose();
        return;
    }
    CheckoutPage* c = check.get();
    const bool checkoutOpen = c && Active(c->gameObject());
    if (Active(RatePage.get())) {
        CloseRate();
    } else if (Active(unlock_tips.get())) {
        UiTree::SetActiveRecursively(unlock_tips.get(), false);
    } else if (eng::Transform* s = shop.get(); s && Active(s->gameObject())) {
        UiTree::SetActiveRecursively(s, false);
        // The feature view returns only when the checkout is still open beneath the shop.
        if (checkoutOpen) HostGuard::showFeatureview();
    } else if (VexaResurrectionPage* r = resurrection.get(); r && Active(r->gameObject())) {
        // Declining the revive offer ends the run. The pause() call answers the one
        // showResurrection made, and fail() then leads on to the checkout.
        g->pause();
        fail();
    } else if (checkoutOpen) {
        // Within the checkout the item details close first, then the item shop; only with both
        // closed does the key quit the level.
        if (ItemInformation* info = item_information.get(); info && Active(info->gameObject()))
            UiTree::SetActiveRecursively(info->gameObject(), false);
        else if (Active(ItemShop.get()))
            UiTree::SetActiveRecursively(ItemShop.get(), false);
        else
            g->quit();
    } else if (Active(HelpPage.get())) {
        CloseHelp();
    } else {
        g->pause();
        if (Active(Settings.get())) CloseSettings();
        else ShowSettings();
    }
}
