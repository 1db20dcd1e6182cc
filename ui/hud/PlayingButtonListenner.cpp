/*
 * Builds the HUD of a level scene and shows on it what the level reports. Awake has to run first:
 * it looks up the pages, the environment and the level controller, then, except in the low tier,
 * closes the pages that start hidden and opens the title page. From then on the level's calls
 * change the clock, the hearts and the fade. The controller's flags are read afresh when needed,
 * so one set of methods serves all the shapes, and calls that do not apply return early. OnDestroy
 * undoes the unlock subscription.
 */
#include "ui/hud/PlayingButtonListenner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/scenes/SceneManager.h"
#include "level/GameController.h"
#include "level/runner/ControlHints.h"
#include "ui/common/LevelLink.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"
#include "profile/info/Item.h"
#include "profile/info/Level.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/hud/FadeOut.h"
#include "ui/hud/VexaBackPage.h"
#include "ui/hud/VexaResurrectionPage.h"
#include "ui/hud/VexaTransitionPage.h"
#include "ui/widgets/ItemInformation.h"
#include "ui/widgets/dispear.h"
#include "ui/widgets/yindaodaoju.h"

using Corvel::Constant::MyEnvironment;

namespace {
constexpr const char* kPlayingButtonListennerTag = "PlayingButtonListenner";
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kWhite{1, 1, 1, 1};
}  // namespace

ENG_REGISTER(PlayingButtonListenner) {
    ENG_FIELD(name_text);
    ENG_FIELD(best_time_text);
    ENG_FIELD(ee);
    ENG_FIELD(black);
    ENG_FIELD(pause);
    ENG_FIELD(invert_text_color);
    ENG_FIELD(cup);
    ENG_FIELD(back_page);
    ENG_FIELD(check);
    ENG_FIELD(resurrection);
    // daoju() and transitionPage() are methods, so these members carry a trailing underscore and
    // their scene-data names are spelled out.
    eng_builder.Field("daoju", &Self::daoju_);
    ENG_FIELD(daoju_icon);
    ENG_FIELD(koutili);
    eng_builder.Field("transitionPage", &Self::transitionPage_);
    ENG_FIELD(unlock_tips);
    ENG_FIELD(unlock_text);
    ENG_FIELD(unlock_text2);
    ENG_FIELD(RatePage);
    ENG_FIELD(HelpPage);
    ENG_FIELD(endTips);
    ENG_FIELD(notifacation);
    ENG_FIELD(last_level);
    ENG_FIELD(item_information);
    ENG_FIELD(ItemShop);
    ENG_FIELD(y);
}

// Pads a one-digit part with a zero: 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05".
std::string PlayingButtonListenner::Clock(int seconds) {
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

// Without a controller all three answer false, so the HUD then behaves as that of a normal level.
bool PlayingButtonListenner::Tutorial() const { return game && game->freshman; }
bool PlayingButtonListenner::Low() const { return game && game->low; }
bool PlayingButtonListenner::Endless() const { return game && game->isEndless; }

void PlayingButtonListenner::Awake() {
    UIButtonListenner::Awake();
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    Settings = UiTree::FindInScene("SettingsPage");
    Replay = UiTree::FindInScene("ReplayPage");
    Game = UiTree::FindInScene("GamePage");
    Tips = UiTree::FindInScene("TipsPage");
    lifes = {};
    environment = &MyEnvironment::GetInstance();
    achievement = &Corvel::Constant::MyAchievement::GetInstance();
    game = LevelLink::Find();
    if (!game)
        eng::Log::error(kPlayingButtonListennerTag,
                        "no level controller: the scene has no \"GameController\" with one");

    // Endless mode gets the label too, but setTime leaves it alone there.
    if (!Tutorial() && !Low()) {
        if (eng::GameObject* g = UiTree::FindInScene("TimeTecorder")) time_recorder = g->GetComponent<eng::ui::UILabel>();
    }
    // The low tier stops here: the hearts, the unlock handler and the title page are not set up
    // for it.
    if (Low()) return;

    // Children before their parent, as the hearts have always been collected.
    for (eng::GameObject* g : UiTree::Postorder(gameObject())) {
        if (!UiTree::Contains(g->name(), "life_")) continue;
        // The name's number counts from 1 and the array from 0: life_03 fills slot 2, and life_06
        // the first frame, slot 5. If two objects share a number, the later one keeps the slot.
        int k = UiNames::LastDigits(g->name(), 2);
        if (k < 1 || k > 10) {
            eng::Log::error(kPlayingButtonListennerTag,
                            "lives row object \"" + g->name() + "\" does not end in 01 to 10; left out");
            continue;
        }
        lifes[static_cast<size_t>(k - 1)] = g;
    }

    if (Tutorial()) {
        UiTree::SetActiveRecursively(endTips.get(), false);
        UiTree::SetActiveRecursively(notifacation.get(), false);
    } else {
        if (auto* icon = daoju_icon.get())
            if (Corvel::Info::Item* it = environment->getItem(environment->Item())) icon->setSpriteName(it->icon);
        if (eng::GameObject* g = UiTree::FindInScene("Invert_Text")) invert_text = g->GetComponent<eng::ui::UILabel>();
        if (auto* info = item_information.get()) UiTree::SetActiveRecursively(info->gameObject(), false);
        if (Endless()) {
            if (auto* s = ee.get()) s->setSpriteName("mishutubiao");
        } else {
            // Endless mode does not subscribe; the flag tells OnDestroy whether there is a handler
            // to remove.
            environment->onSceneUnlock.add(this, &PlayingButtonListenner::OnSceneUnlock);
            subscribedUnlock_ = true;
        }
        UiTree::SetActiveRecursively(unlock_tips.get(), false);
        ShowInvert();
        closeShop();
        if (auto* r = resurrection.get()) UiTree::SetActiveRecursively(r->gameObject(), false);
        CloseSettings();
        CloseReplay();
        CloseHelp();
        HideLast();
    }
    CloseRate();
    CloseGame();
    CloseCheckout();
    // Needs environment and game to be set by now, since it reads both for the hint and the title.
    ShowTips();
}

void PlayingButtonListenner::OnDestroy() {
    UIButtonListenner::OnDestroy();
    if (subscribedUnlock_) environment->onSceneUnlock.remove(this, &PlayingButtonListenner::OnSceneUnlock);
}

void PlayingButtonListenner::ShowTips() {
    UiTree::SetActiveRecursively(Tips.get(), true);
    UiTree::SetLabelText(Tips.get(), "TapHint",
                         ControlHints::StartHint(ControlHints::Touch(), environment->Invert() == -1));
    // Either label may be absent, so each is checked; the tutorial leaves the second one as it is.
    auto* title = name_text.get();
    auto* second = best_time_text.get();
    if (Tutorial()) {
        if (title) title->text = "Welcome to Tavrix!";
    } else if (Endless()) {
        if (title) title->text = "Endless Mode!";
        if (second) second->text = "Best Record:" + std::to_string(environment->Endless_Meter()) + "M";
    } else {
        if (title) title->text = "Scene " + std::to_string(environment->Scene()) + " - " + std::to_string(environment->Lv());
        Corvel::Info::Level* l = environment->getCurrentLevel();
        if (second && l) second->text = "Time Limit " + Clock(l->target_time);
    }
}

void PlayingButtonListenner::CloseTips() { UiTree::SetActiveRecursively(Tips.get(), false); }

// t is the seconds left: 65 shows "01:05" in white, 5 shows "00:05" in red and 0 shows "Overtime"
// in red.
void PlayingButtonListenner::setTime(int t) {
    if (Endless() || Tutorial() || Low()) return;
    auto* clock = time_recorder.get();
    if (!clock) return;
    if (t == 0) {
        clock->text = "Overtime";
        clock->color = kRed;
        return;
    }
    // White first, so that a clock turned red earlier recovers when a larger time comes in.
    clock->color = kWhite;
    clock->text = Clock(t);
    if (t <= 5) clock->color = kRed;
}

// Gives null for a slot outside 0 to 4, an empty slot or a heart without a tween, so callers need
// one check for all of these.
eng::ui::TweenAlpha* PlayingButtonListenner::HeartTween(int slot) const {
    if (slot < 0 || slot >= kHearts) return nullptr;
    eng::GameObject* heart = lifes[static_cast<size_t>(slot)].get();
    return heart ? heart->GetComponent<eng::ui::TweenAlpha>() : nullptr;
}

// Puts the hearts back to full: white at full alpha undoes a fade left by si(), and the tween is
// turned off so that it cannot go on changing the heart. Which hearts are active is not touched
// here; initLife2 sets that.
void PlayingButtonListenner::initLife(int n) {
    if (Tutorial()) return;
    life = n;
    for (int i = 0; i < kHearts; ++i) {
        eng::GameObject* heart = lifes[static_cast<size_t>(i)].get();
        if (!heart) continue;
        if (auto* s = heart->GetComponent<eng::ui::UISprite>()) s->color = kWhite;
        if (auto* t = heart->GetComponent<eng::ui::TweenAlpha>()) t->setEnabled(false);
    }
}

// Stores the count without redrawing. si() takes its heart from this value, so a lower count set
// before si() makes the next heart down fade instead.
void PlayingButtonListenner::setLife(int n) {
    if (!Tutorial()) life = n;
}

// Fades out the last heart of the current count: with life at 3 that is slot 2. The count itself
// stays as it is.
void PlayingButtonListenner::si() {
    if (Tutorial()) return;
    // Only the hearts the row has: the low tier and a life count past the row have none there.
    if (auto* t = HeartTween(life - 1)) {
        // The range is set anew because huo() runs the same tween the other way on slot 0.
        t->from = 1;
        t->to = 0;
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

// Fades in the first heart, slot 0, whatever the count is.
void PlayingButtonListenner::huo() {
    if (Tutorial()) return;
    if (auto* t = HeartTween(0)) {
        t->from = 0;
        t->to = 1;
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

// Sets which hearts and frames are active. With n = 2 and L = 3, slots 0 and 1 go on and 2 to 4
// off; frames 5 and 6 go off, then 5, 6 and 7 go on. Frames 8 and 9 keep the state they had.
void PlayingButtonListenner::initLife2(int n) {
    if (Tutorial()) return;
    auto set = [this](int slot, bool on) {
        // Counts above 5 take the frame loops past the array's end; those slots are skipped here.
        if (slot < 0 || slot >= static_cast<int>(lifes.size())) return;
        if (eng::GameObject* g = lifes[static_cast<size_t>(slot)].get()) g->SetActive(on);
    };
    for (int i = 0; i < n && i < kHearts; ++i) set(i, true);
    if (n <= 4)
        for (int i = n; i < kHearts; ++i) set(i, false);
    for (int i = kHearts; i < kHearts + n; ++i) set(i, false);
    const int L = game && game->c ? game->c->life : n;
    for (int i = kHearts; i < kHearts + L; ++i) set(i, true);
}

void PlayingButtonListenner::lowDie() {
    // FadeOut starts from opaque when enabled and turns itself off at the end, so a death only has
    // to enable it.
    if (FadeOut* f = black.get()) f->setEnabled(true);
}

eng::Component* PlayingButtonListenner::daoju() { return daoju_.get(); }
eng::Component* PlayingButtonListenner::transitionPage() { return transitionPage_.get(); }

void PlayingButtonListenner::showEndTips() { UiTree::SetActiveRecursively(endTips.get(), true); }
