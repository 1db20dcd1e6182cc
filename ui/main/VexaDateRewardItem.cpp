/*
 * Runs one tile of the seven-day reward strip. init gathers the widgets once, places today within
 * the week and writes the reward text; show compares the tile's day with today to choose between
 * the stamp, the mask and the claim button; Get pays the reward and turns the stamp on. Both show
 * and Get call init first, so either may come first. The main page holds the shared state: the day
 * count and whether today's reward still waits.
 */
#include "ui/main/VexaDateRewardItem.h"

#include "engine/Log.h"
#include "engine/animation/Animation.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIWidget.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Clothes.h"
#include "profile/info/DateAward.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaMainPage.h"

ENG_REGISTER(VexaDateRewardItem) {}

void VexaDateRewardItem::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
}

void VexaDateRewardItem::init() {
    if (has_init) return;
    // show or Get may arrive before Awake has run, so the environment is fetched here as well.
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // Descendants before the node: the deepest match of each name wins.
    for (eng::GameObject* g : UiTree::Postorder(gameObject())) {
        if (g == gameObject()) continue;
        const std::string& n = g->name();
        if (n == "all")
            all = g;
        else if (n == "received")
            receive = g;
        else if (n == "mask")
            mask = g;
        else if (n == "get_daily_reward")
            get = g;
        else if (n == "out")
            ot = g;
        else if (n == "icon")
            icon = g->GetComponent<eng::ui::UISprite>();
        else if (n == "cash")
            cash = g->GetComponent<eng::ui::UILabel>();
    }
    ui = gameObject()->GetComponentInParent<VexaMainPage>(true);
    has_init = true;
    const int days = ui ? ui->daily_days : 0;
    // Folds the running day count into 1 to 7: day 7 stays 7, day 8 becomes 1, day 10 becomes 3. A
    // count of zero, or no main page, leaves 0.
    p = days > 0 ? ((days - 1) % 7) + 1 : 0;
    // Asking for as many digits as the name has characters takes in the whole number, so a tile
    // named "12" is rejected and not read as 2.
    num = UiNames::LastDigits(gameObject()->name(), static_cast<int>(gameObject()->name().size()));
    if (num < 1 || num > 7) {
        eng::Log::error("VexaDateRewardItem", "daily tile \"" + gameObject()->name() + "\" is not named 1 to 7");
        // Zero marks a tile without a day, which Get refuses to pay.
        num = 0;
    }
    auto* cloth = environment->getCloth(1, 3);
    if (eng::ui::UILabel* l = cash.get()) {
        // Day 7 normally gives a single piece of clothing, not coins, so its label is a plain
        // "x1".
        if (num == 7)
            l->text = "x1";
        else if (auto* award = environment->getAward(num))
            l->text = "x" + std::to_string(award->cash);
    }
    // With the clothing already owned and other_week set, the day 7 tile changes to the coin icon
    // and the coin amount of award 7.
    if (cloth && cloth->have == 1 && num == 7 && environment->other_week) {
        if (eng::ui::UISprite* i = icon.get()) i->setSpriteName("manjingbi01");
        if (eng::ui::UILabel* l = cash.get())
            if (auto* award = environment->getAward(7)) l->text = "x" + std::to_string(award->cash);
    }
    // Only today's tile with its reward still waiting keeps the claim button's collider and the
    // stamp's animation.
    if (!(num == p && ui && ui->first_got)) {
        RemoveClaim();
        if (eng::GameObject* r = receive.get())
            if (auto* anim = r->GetComponent<eng::Animation>()) eng::Destroy(anim);
    }
}

void VexaDateRewardItem::show() {
    init();
    gameObject()->SetActive(true);
    // With today at 3, tiles 1 to 3 show this part and tiles 4 to 7 get the mask below.
    if (eng::GameObject* o = ot.get()) o->SetActive(p >= num);
    // Today's stamp is made transparent while the reward waits, because the next step switches it
    // on along with the tiles of past days; Get restores it to opaque.
    if (num == p && ui && ui->first_got) StampAlpha(0);
    if (eng::GameObject* r = receive.get()) r->SetActive(ot.get() && ot->activeSelf());
    if (eng::GameObject* m = mask.get()) m->SetActive(p < num);
    UiTree::SetActiveRecursively(all.get(), true);
    // The claim button (outside the face) shows exactly while this tile's reward waits.
    if (eng::GameObject* g = get.get()) {
        const bool waits = num == p && ui && ui->first_got;
        // An object stays unseen under an inactive parent, so the button's holder is switched with
        // it, unless the holder is the tile itself.
        if (eng::Transform* holder = g->transform()->parent(); holder && holder->gameObject() != gameObject())
            holder->gameObject()->SetActive(waits);
        g->SetActive(waits);
    }
}

void VexaDateRewardItem::Get() {
    init();
    // One claim a day, on today's tile: a second call pays nothing.
    if (!ui || !ui->first_got || num != p || num == 0) return;
    RemoveClaim();
    ui->GetDaily();
    if (eng::GameObject* o = ot.get()) o->SetActive(true);
    if (eng::GameObject* r = receive.get()) {
        r->SetActive(true);
        StampAlpha(1);
        if (auto* anim = r->GetComponent<eng::Animation>()) anim->Play("Day1");
    }
    auto* cloth = environment->getCloth(1, 3);
    // Days 1 to 6 pay coins, and so does day 7 once the clothing is owned; otherwise day 7 hands
    // over the clothing and saves it.
    if (num != 7 || (cloth && cloth->have == 1)) {
        const int coins = environment->getAward(num) ? environment->getAward(num)->cash : 0;
        environment->setCash(environment->Cash() + coins);
        ZendalLogger::Instance().Coins_Out("DailyBonus", coins);
        auto& ach = Corvel::Constant::MyAchievement::GetInstance();
        // The coins also count towards the free-coins achievement total.
        ach.setGet_free_coins(ach.Get_free_coins() + coins);
    } else if (cloth) {
        cloth->have = 1;
        cloth->save();
    }
}

void VexaDateRewardItem::StampAlpha(float a) {
    if (eng::GameObject* r = receive.get())
        if (auto* w = r->GetComponent<eng::ui::UIWidget>()) w->setAlpha(a);
}

// A claim button that takes no clicks is hidden as well: only today's unclaimed tile shows one.
void VexaDateRewardItem::RemoveClaim() {
    eng::GameObject* g = get.get();
    if (!g) return;
    // Without its collider the button can't receive another click, even if it is made active
    // again.
    if (auto* c = g->GetComponent<eng::ui::UICollider>()) eng::Destroy(c);
    g->SetActive(false);
}
