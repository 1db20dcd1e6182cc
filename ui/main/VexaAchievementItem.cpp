/*
 * Runs one achievement row. Awake collects the widgets, takes the next number from the parent list
 * and fills in the fixed texts from that achievement's record. refresh then switches the row
 * between in progress, ready to collect and collected, and Reward moves it from the second to the
 * third. The `complete` and `have` values of the record drive all of this, and the main page's
 * reminder count is kept in step with them.
 */
#include "ui/main/VexaAchievementItem.h"

#include "engine/Log.h"
#include "engine/ui/UIStretch.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Achievement.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaAchievementList.h"
#include "ui/main/VexaMainPage.h"

ENG_REGISTER(VexaAchievementItem) { ENG_FIELD(rowType); }

void VexaAchievementItem::find(eng::Transform* t) {
    // Descendants before the node: the deepest match of each name wins.
    for (eng::GameObject* g : UiTree::Postorder(t->gameObject())) {
        const std::string& n = g->name();
        if (n == "id") id = g->GetComponent<eng::ui::UILabel>();
        else if (n == "description") description = g->GetComponent<eng::ui::UILabel>();
        else if (n == "money") money = g->GetComponent<eng::ui::UILabel>();
        else if (n == "clalm") text = g->GetComponent<eng::ui::UILabel>();
        else if (n == "progress_text") progress_text = g->GetComponent<eng::ui::UILabel>();
        else if (n == "icon") icon = g->GetComponent<eng::ui::UISprite>();
        else if (n == "jingbi_01") baoshi = g->GetComponent<eng::ui::UISprite>();
        else if (n == "progress_bar") progress_bar = g->GetComponent<eng::ui::UISlider>();
        else if (n == "complete") complete = g;
        else if (n == "receive") receive = g;
        else if (n == "bg") bg = g;
        else if (n == "progress_page") progress_page = g;
        else if (n == "progress_in") progress_in = g;
    }
}

// Climbs from the given node to the root and stops at the nearest VexaMainPage; with none, ui
// stays empty and the reminder calls are skipped.
void VexaAchievementItem::findf(eng::Transform* t) {
    for (; t; t = t->parent())
        if (auto* page = t->gameObject()->GetComponent<VexaMainPage>()) {
            ui = page;
            return;
        }
}

void VexaAchievementItem::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    find(transform());
    findf(transform()->parent());
    eng::Transform* parent = transform()->parent();
    auto* list = parent ? parent->gameObject()->GetComponent<VexaAchievementList>() : nullptr;
    if (!list) {
        eng::Log::error("VexaAchievementItem", "row \"" + gameObject()->name() + "\" is not under a VexaAchievementList");
        return;
    }
    // Each call advances the list's counter, so the number depends on the order in which the rows
    // wake, and it must be taken just once per row.
    num = list->Num();
    // Pads to two digits: row 7 is named "07", row 12 stays "12".
    gameObject()->setName((num <= 9 ? "0" : "") + std::to_string(num));
    a = environment->getAchievement(num);
    if (!a) {
        eng::Log::error("VexaAchievementItem", "no achievement " + std::to_string(num) + " for a row of the list");
        return;
    }
    if (auto* l = money.get()) l->text = "x" + std::to_string(a->reward);
    if (auto* l = description.get()) {
        l->text = a->description;
        // A description with a line break gets twice the height. This belongs in Awake, because
        // repeating it in refresh would double the height again.
        if (a->description.find('\n') != std::string::npos)
            if (auto* st = l->gameObject()->GetComponent<eng::ui::UIStretch>()) st->relativeSize.y *= 2;
    }
    if (auto* l = id.get()) l->text = a->name;
    if (auto* i = icon.get()) i->setSpriteName(a->icon);
    refresh();
}

void VexaAchievementItem::refresh() {
    if (!a) return;
    // The record updates itself first, since everything below reads its num, complete and have.
    a->refresh();
    if (a->complete != 1) {
        if (auto* l = progress_text.get()) {
            // Whole-number division drops the remainder: with type 1, 150 of 600 reads "2 / 10".
            switch (rowType) {
                case 0: l->text = std::to_string(a->num) + " / " + std::to_string(a->target_num); break;
                case 1: l->text = std::to_string(a->num / 60) + " / " + std::to_string(a->target_num / 60); break;
                case 2: l->text = std::to_string(a->num / 3600) + " / " + std::to_string(a->target_num / 3600); break;
                default: break;
            }
        }
    }
    // Collected is tested before complete, because a collected achievement is also a complete one
    // and must not offer its button again.
    if (a->have == 1) {
        if (auto* g = complete.get()) g->SetActive(true);
        UiTree::SetActiveRecursively(receive.get(), false);
        if (auto* l = money.get()) UiTree::SetActiveRecursively(l->gameObject(), false);
    } else {
        if (auto* g = complete.get()) g->SetActive(false);
        if (auto* l = money.get()) UiTree::SetActiveRecursively(l->gameObject(), true);
        if (a->complete == 1) {
            UiTree::SetActiveRecursively(receive.get(), true);
            UiTree::SetActiveRecursively(progress_page.get(), false);
            // Adds this row to the reminder count; Reward takes it off again when the diamonds are
            // collected.
            if (VexaMainPage* page = ui.get()) page->Award_Remind_add();
        } else {
            UiTree::SetActiveRecursively(receive.get(), false);
            UiTree::SetActiveRecursively(progress_page.get(), true);
            // A zero target would divide by zero, so it counts as no progress. Otherwise 30 of 120
            // gives 0.25.
            const float v = a->target_num != 0 ? static_cast<float>(a->num) / static_cast<float>(a->target_num) : 0.0f;
            if (auto* s = progress_bar.get()) s->setValue(v);
            if (v == 0)
                if (auto* g = progress_in.get()) g->SetActive(false);
        }
    }
    UiTree::SetActiveRecursively(bg.get(), true);
    if (auto* i = icon.get()) UiTree::SetActiveRecursively(i->gameObject(), true);
    if (auto* l = id.get()) UiTree::SetActiveRecursively(l->gameObject(), true);
    if (auto* l = description.get()) UiTree::SetActiveRecursively(l->gameObject(), true);
}

void VexaAchievementItem::Reward() {
    // Only a reached achievement whose diamonds are still waiting pays.
    if (!a || a->complete != 1 || a->have == 1) return;
    if (VexaMainPage* page = ui.get()) page->Award_Remind_sub();
    // Has to be set before the refresh below, which would otherwise show the collect button and
    // count the row on the reminder again.
    a->have = 1;
    a->save();
    environment->setDiamond(environment->Diamond() + a->reward);
    ZendalLogger::Instance().Bucks_Out("Achievements", a->reward);
    refresh();
}
