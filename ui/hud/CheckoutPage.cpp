/*
 * Fills the page shown at the end of a run, credits the coins earned and brings in the stars.
 * Create finds the page's pieces by object name and looks up the level controller. show needs
 * both; it lays out a tutorial, an endless run or a timed level, and enables the component so that
 * Update runs. Update waits for the first star's anchor, disables the component and starts one
 * delayed routine per star, which makes the star visible. Outside the tutorial each complete call
 * of show pays a reward, so a run should lead to one call.
 */
#include "ui/hud/CheckoutPage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/Animation.h"
#include "engine/ui/UIAnchor.h"
#include "level/GameController.h"
#include "level/endless/EndlessManager.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/HostGuard.h"
#include "ui/common/LevelLink.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"
#include "ui/hud/PlayingButtonListenner.h"

using Corvel::Constant::MyEnvironment;

namespace {
constexpr const char* kCheckoutPageTag = "CheckoutPage";

std::string TwoDigits(int v) {
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

void SetSpriteAlpha(eng::GameObject* g, float a) {
    if (!g) return;
    if (auto* s = g->GetComponent<eng::ui::UISprite>()) s->setAlpha(a);
}
}  // namespace

ENG_REGISTER(CheckoutPage) {
    ENG_FIELD(time2);
    ENG_FIELD(ee);
    ENG_FIELD(p);
    ENG_FIELD(ui);
}

// Scene 2 with a target of 60 seconds, done in 40 with 3 stars, pays 70 + 10 + 10 = 90, the bonus
// being 30 * 20 / 60. Over 10 seconds late the bonus would be negative and counts as 0. targetTime
// must not be 0, as it divides.
int CheckoutPage::WinReward(int scene, int targetTime, float timeUsed, int stars) {
    // In 32-bit floats, as the bonus has always been worked out.
    const float T = static_cast<float>(targetTime);
    int bonus = static_cast<int>(std::floor((T - timeUsed + 10.0f) * 20.0f / T));
    return scene * 50 - 30 + std::max(bonus, 0) + (stars == 3 ? 10 : 0);
}

void CheckoutPage::Awake() {
    if (!created_) Create();
}

void CheckoutPage::Create() {
    created_ = true;
    // Emptied first, so that a second Create from show does not keep stars of an earlier search.
    star_a = {};
    star_b = {};
    find(transform());
    environment = &MyEnvironment::GetInstance();
    game = LevelLink::Find();
    for (int i = 0; i < 3; ++i)
        if (!star_a[static_cast<size_t>(i)] || !star_b[static_cast<size_t>(i)])
            eng::Log::error(kCheckoutPageTag, "\"" + gameObject()->name() + "\" lacks star " + std::to_string(i + 1) +
                                                  " (objects named star_a_" + std::to_string(i + 1) + " and star_b_" +
                                                  std::to_string(i + 1) + ")");
}

// Walks the tree depth first and matches parts of names, so when several objects fit one piece,
// the last one visited is kept. Renaming an object in the scene can leave its piece empty.
void CheckoutPage::find(eng::Transform* t) {
    eng::GameObject* g = t->gameObject();
    const std::string& n = g->name();
    if (UiTree::Contains(n, "text")) {
        if (n == "coin_text")
            coin = g->GetComponent<eng::ui::UILabel>();
        else if (n == "time_text")
            time = g->GetComponent<eng::ui::UILabel>();
        else if (UiTree::Contains(n, "end_text"))
            end_text = g->GetComponent<eng::ui::UILabel>();
    }
    if (UiTree::Contains(n, "win")) win = g;
    if (UiTree::Contains(n, "failed")) failed = g;
    if (UiTree::Contains(n, "Restart")) restart = g;
    if (UiTree::Contains(n, "Next")) next = g;
    if (UiTree::Contains(n, "star_")) {
        int k = UiNames::LastDigits(n, 1);
        if (k >= 1 && k <= 3) {
            // star_a_2 goes to slot 1 of star_a; a star name without "_a_" goes to star_b.
            auto& slots = UiTree::Contains(n, "_a_") ? star_a : star_b;
            slots[static_cast<size_t>(k - 1)] = g;
        } else {
            eng::Log::error(kCheckoutPageTag, "star \"" + n + "\" does not end in 1, 2 or 3; left out");
        }
    }
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) find(c);
}

// Switches on the whole page except some branches: returning early leaves an object and its
// children as they are. "Restart" contains "star" as well, so that button is passed over here and
// set in show, like the stars and the two banners.
void CheckoutPage::notify(eng::Transform* t) {
    eng::GameObject* g = t->gameObject();
    const std::string& n = g->name();
    GameController* gc = game.get();
    if (UiTree::Contains(n, "star") || UiTree::Contains(n, "itemShop")) return;
    if (gc && gc->freshman && UiTree::Contains(n, "Next")) return;
    if (g == win.get() || g == failed.get()) return;
    g->SetActive(true);
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) notify(c);
}

// The earned stars become active but stay invisible at alpha 0 until WaitAndPrint raises it. The
// clamp keeps the index inside the three slots.
void CheckoutPage::Win() {
    GameController* gc = game.get();
    int stars = gc ? std::clamp(gc->star_num, 0, 3) : 0;
    for (int i = 0; i < stars; ++i) {
        eng::GameObject* s = star_a[static_cast<size_t>(i)].get();
        if (!s) continue;
        s->SetActive(true);
        SetSpriteAlpha(s, 0);
    }
}

void CheckoutPage::show() {
    if (!created_ || !game) Create();
    GameController* gc = game.get();
    if (!gc) {
        eng::Log::error(kCheckoutPageTag, "no level controller (\"GameController\") in the scene; nothing to show");
        return;
    }
    // Every piece the page fills must be there before a coin is credited.
    if (!time.get() || !coin.get()) {
        eng::Log::error(kCheckoutPageTag, "\"" + gameObject()->name() +
                                              "\" lacks its \"time_text\" or \"coin_text\" label; nothing credited");
        return;
    }
    // Update switches the component off when it is done, so it must be on again for the stars to
    // come in.
    setEnabled(true);
    // The tutorial gives all three stars whatever star_num says, and returns before the ad switch
    // and the coins.
    if (gc->freshman) {
        notify(transform());
        if (eng::GameObject* w = win.get()) w->SetActive(true);
        for (auto& s : star_b)
            if (s) s->SetActive(true);
        for (auto& s : star_a)
            if (s) {
                s->SetActive(true);
                SetSpriteAlpha(s.get(), 0);
            }
        // The tutorial is neither timed nor paid: no "00:00" and no "+0" under its stars.
        for (eng::ui::UIWidget* w :
             {static_cast<eng::ui::UIWidget*>(time.get()), static_cast<eng::ui::UIWidget*>(time2.get()),
              static_cast<eng::ui::UIWidget*>(coin.get()), static_cast<eng::ui::UIWidget*>(ee.get()),
              static_cast<eng::ui::UIWidget*>(end_text.get())})
            if (w) w->gameObject()->SetActive(false);
        return;
    }

    // Flips between 0 and 1, so the ad comes on every second page: from 0 the first call sets 1
    // and shows none, the second sets 0 and shows one.
    environment->ads = environment->ads == 0 ? 1 : 0;
    if (environment->ads == 0) HostGuard::showAds();

    const int s = static_cast<int>(std::floor(gc->last_time));
    const int scene = environment->Scene();
    // Below 600 seconds the minutes have one digit and get a leading 0: 125 seconds reads "02:05".
    const std::string mm = (s < 600 ? "0" : "") + std::to_string(s / 60);
    const std::string ss = TwoDigits(s % 60);

    // Runs before the banners and buttons are set, because it would switch Next back on after
    // them.
    notify(transform());
    if (!gc->isEndless)
        for (auto& st : star_b)
            if (st) st->SetActive(true);
    ThirdPersonController* runner = gc->playerController.get();
    const bool runnerWon = runner && runner->win;
    if (runnerWon) Win();

    EndlessManager* endless = gc->endless_manager.get();
    int reward = 0;
    if (gc->isEndless) {
        const int metres = endless ? endless->me : 0;
        if (auto* s2 = ee.get()) s2->setSpriteName("mishutubiao");
        if (auto* l = time2.get()) l->text = "Meter";
        time->text = std::to_string(metres) + "m";
        reward = metres + eng::Random::global().range(50, 100);
        ZendalLogger::Instance().Endless_Play_Meter(environment->game_days, metres);
        if (auto* l = end_text.get()) {
            l->text = endless && endless->win ? "New Record!!!"
                                              : "Top record is " + std::to_string(environment->Endless_Meter()) + "m.";
            l->gameObject()->SetActive(true);
        }
    } else {
        // notify has just switched this label on, so a timed level empties its text.
        if (auto* l = end_text.get()) l->text.clear();
        if (auto* l = time2.get()) l->text = "Time";
        time->text = mm + ":" + ss;
        reward = runnerWon ? WinReward(scene, gc->current_time, gc->last_time, gc->star_num)
                           : eng::Random::global().range(10, 20);
    }

    ZendalLogger::Instance().Coins_Out("FinishGame", reward);
    environment->setCash(environment->Cash() + reward);
    auto& ach = Corvel::Constant::MyAchievement::GetInstance();
    ach.setGet_free_coins(ach.Get_free_coins() + reward);
    coin->text = "+" + std::to_string(reward);

    // An endless run has no level to complete: its page shows the distance and the
    // record line, under neither banner.
    const bool won = !gc->isEndless && runnerWon;
    if (eng::GameObject* f = failed.get()) f->SetActive(!won && !gc->isEndless);
    if (eng::GameObject* w = win.get()) w->SetActive(won);
    // The buttons go by the runner's win alone, in endless runs too: Restart and Next get opposite
    // states.
    UiTree::SetActiveRecursively(restart.get(), !runnerWon);
    UiTree::SetActiveRecursively(next.get(), runnerWon);
}

void CheckoutPage::Update() {
    if (!game) game = LevelLink::Find();
    GameController* gc = game.get();
    ThirdPersonController* runner = gc ? gc->playerController.get() : nullptr;
    // Without a win there are no stars to bring in, so the component rests until show enables it
    // again.
    if (!runner || !runner->win) {
        setEnabled(false);
        return;
    }
    // While its anchor is enabled the star may still be moved, and the steps below need its final
    // position; keep polling until then.
    if (eng::GameObject* first = star_a[0].get())
        if (auto* anchor = first->GetComponent<eng::ui::UIAnchor>(); anchor && anchor->enabled()) return;
    setEnabled(false);
    if (gc->freshman) {
        for (size_t i = 0; i < star_a.size(); ++i) {
            eng::GameObject* s = star_a[i].get();
            if (!s) continue;
            eng::Transform* st = s->transform();
            // The holder stands where the star is and then becomes its parent, so the star keeps
            // its place while its local position becomes 0. An animation that sets local positions
            // then plays around that place.
            auto* h = new eng::GameObject("star_holder");
            h->setLayer(s->layer());
            h->transform()->SetParent(st->parent(), false);
            h->transform()->setPosition(st->position());
            h->transform()->setLocalScale({1, 1, 1});
            st->SetParent(h->transform(), true);
            StartRoutine(WaitAndPrint(static_cast<float>(i) * kStarGap + kStarDelay, star_a[i]));
        }
        StartRoutine(WaitAndPrint2(3));
        return;
    }
    int stars = std::clamp(gc->star_num, 0, 3);
    for (int i = 0; i < stars; ++i) {
        eng::GameObject* s = star_a[static_cast<size_t>(i)].get();
        if (!s) continue;
        eng::Transform* st = s->transform();
        if (eng::Transform* parent = st->parent()) {
            // The star is detached first, or moving the parent onto it would carry it along. Each
            // star needs a parent of its own, since other children move with the parent.
            st->SetParent(nullptr, true);
            parent->setPosition(st->position());
            st->SetParent(parent, true);
        }
        StartRoutine(WaitAndPrint(static_cast<float>(i) * kStarGap + kStarDelay, star_a[static_cast<size_t>(i)]));
    }
}

eng::Routine CheckoutPage::WaitAndPrint(float waitTime, eng::Ref<eng::GameObject> r) {
    co_yield eng::WaitSeconds{waitTime};
    // The star may have been destroyed during the wait, so the reference is read after it.
    eng::GameObject* g = r.get();
    if (!g) co_return;
    SetSpriteAlpha(g, 1);
    if (auto* anim = g->GetComponent<eng::Animation>()) anim->Play("Day1");
}

eng::Routine CheckoutPage::WaitAndPrint2(float waitTime) {
    co_yield eng::WaitSeconds{waitTime};
    // The HUD is looked up after the wait too; if it is gone, no tips are shown.
    if (PlayingButtonListenner* hud = ui.get()) hud->showEndTips();
}
