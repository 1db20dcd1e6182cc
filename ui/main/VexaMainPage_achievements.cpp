// The achievements badge and the walk that opens the list.
#include "ui/common/UiTree.h"
#include "ui/main/VexaAchievementItem.h"
#include "ui/main/VexaMainPage.h"

// Walks depth first and switches on each object it reaches. It stops at an achievement row, so
// what lies below the row is left to refresh().
void VexaMainPage::notify(eng::Transform* t) {
    if (!eng::IsAlive(t)) return;
    eng::GameObject* g = t->gameObject();
    g->SetActive(true);
    if (VexaAchievementItem* row = g->GetComponent<VexaAchievementItem>()) {
        row->refresh();
        return;
    }
    // The list is held as a copy, so changes to the hierarchy during the walk do not disturb the
    // loop.
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) notify(c);
}

void VexaMainPage::Award_Remind_add() {
    ++p;
    eng::GameObject* badge = award_remind.get();
    if (badge && !badge->activeSelf()) UiTree::SetActiveRecursively(badge, true);
    if (eng::ui::UILabel* l = award_remind_text.get()) l->text = std::to_string(p);
}

void VexaMainPage::Award_Remind_sub() {
    --p;
    // The count never stays below 0: at 0 the badge is hidden and its text left alone, as the next
    // add rewrites it.
    if (p <= 0) {
        p = 0;
        UiTree::SetActiveRecursively(award_remind.get(), false);
    } else if (eng::ui::UILabel* l = award_remind_text.get()) {
        l->text = std::to_string(p);
    }
}
