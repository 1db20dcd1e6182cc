/*
 * Queues completed achievements and shows the front one until its tween is no longer enabled. show
 * appends an entry and presents it if nothing else is waiting; Update drops the finished entry,
 * then presents the next or hides the dialog.
 */
#include "ui/hud/AchievementDialog.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UITweener.h"
#include "profile/constant/MyAchievement.h"
#include "profile/info/Achievement.h"
#include "ui/common/UiTree.h"

using Corvel::Constant::MyAchievement;

ENG_REGISTER(AchievementDialog) {
    ENG_FIELD(text);
    ENG_FIELD(icon);
    ENG_FIELD(aa);
}

void AchievementDialog::Awake() {
    MyAchievement::GetInstance().onAchievementComplete.add(this, &AchievementDialog::show);
    subscribed_ = true;
    if (auto* t = aa.get()) t->setEnabled(false);
    list.clear();
    // The subscription outlives this, so show can wake the inactive object.
    UiTree::SetActiveRecursively(gameObject(), false);
}

void AchievementDialog::OnDestroy() {
    if (subscribed_) MyAchievement::GetInstance().onAchievementComplete.remove(this, &AchievementDialog::show);
}

void AchievementDialog::show(Corvel::Info::Achievement* a) {
    list.push_back(a);
    // With another entry ahead, Update gets to this one in its turn.
    if (list.size() > 1) return;
    UiTree::SetActiveRecursively(gameObject(), true);
    Present(a);
}

void AchievementDialog::Present(Corvel::Info::Achievement* a) {
    now = a;
    if (auto* t = aa.get()) {
        // Rewound before it is enabled, so the tween plays in full for each achievement.
        t->ResetToBeginning();
        t->setEnabled(true);
    }
    if (!a) return;
    if (auto* i = icon.get()) i->setSpriteName(a->icon);
    if (auto* l = text.get()) l->text = a->description;
}

void AchievementDialog::Update() {
    if (auto* t = aa.get(); t && t->enabled()) return;
    if (auto it = std::find(list.begin(), list.end(), now); it != list.end()) list.erase(it);
    if (list.empty()) {
        now = nullptr;
        UiTree::SetActiveRecursively(gameObject(), false);
        return;
    }
    Present(list.front());
}
