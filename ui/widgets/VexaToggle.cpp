/*
 * Switches a toggle between its on and off looks, opens or closes its page to match, and handles
 * clicks. Clicks and OnEnable report to the group, and the group calls back Choose or UnChoose
 * here, which do not call the group themselves. That one-way split keeps the two classes from
 * calling each other endlessly.
 */
#include "ui/widgets/VexaToggle.h"

#include "engine/Log.h"
#include "engine/ui/UIEventListener.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "level/audio/AudioManager.h"
#include "ui/common/UiTree.h"
#include "ui/widgets/VexaToggleGroup.h"
#include "ui/widgets/VexaTogglePage.h"

ENG_REGISTER(VexaToggle) {
    ENG_FIELD(on);
    ENG_FIELD(off);
    ENG_FIELD(isShow);
    ENG_FIELD(page);
    ENG_FIELD(group);
    ENG_FIELD(to);
    ENG_FIELD(from);
    ENG_FIELD(default_item);
    ENG_FIELD(voice);
    ENG_FIELD(num);
}

void VexaToggle::Awake() {
    eng::Ref<VexaToggle> self(this);
    for (eng::Transform* child : transform()->children()) {
        eng::GameObject* c = child->gameObject();
        eng::ui::UIEventListener::Get(c)->onClick.Add([self](eng::GameObject* go) {
            if (VexaToggle* tg = self.get()) tg->ButtonClick(go);
        });
        if (UiTree::Contains(c->name(), "on")) on = c;
        if (UiTree::Contains(c->name(), "off")) off = c;
    }
    // OnEnable compares num with the profile's scene, so a type 0 toggle needs its number first.
    if (VexaToggleGroup* g = group.get(); g && g->groupType == 0) init();
}

// A name ending in 3 gives num 3; a negative result means no number was found and leaves num as it
// was.
void VexaToggle::init() {
    int n = UiNames::LastDigits(gameObject()->name(), 1);
    if (n >= 0) num = n;
    else eng::Log::error("VexaToggle", "scene-picker toggle \"" + gameObject()->name() + "\" does not end in a digit");
}

void VexaToggle::OnEnable() {
    if (voice) {
        if (Corvel::Constant::MyEnvironment::GetInstance().Voice()) Choose();
        else UnChoose();
        return;
    }
    VexaToggleGroup* g = group.get();
    if (!g) {
        UnChoose();
        return;
    }
    if (g->groupType != 0) {
        if (default_item) {
            // The group returns early when this toggle is already current, so the direct Choose
            // below is what repaints it then.
            g->Choose(this);
            Choose();
        } else {
            UnChoose();
        }
        if (g->groupType != 2) default_item = false;
        return;
    }
    if (Corvel::Constant::MyEnvironment::GetInstance().Scene() == num) {
        g->Choose(this);
        Choose();
    } else {
        UnChoose();
    }
}

void VexaToggle::Choose() {
    isShow = true;
    if (VexaTogglePage* p = page.get()) p->show();
    UiTree::SetActiveRecursively(on.get(), true);
    UiTree::SetActiveRecursively(off.get(), false);
}

void VexaToggle::UnChoose() {
    isShow = false;
    if (VexaTogglePage* p = page.get()) p->unShow();
    UiTree::SetActiveRecursively(on.get(), false);
    UiTree::SetActiveRecursively(off.get(), true);
}

// A shown toggle in a radio group ignores the click; elsewhere it turns off and the group forgets
// its current one. A toggle not yet shown falls through to the group's Choose.
void VexaToggle::ButtonClick(eng::GameObject*) {
    AudioManager::Instance()->click();
    VexaToggleGroup* g = group.get();
    if (!g || !g->isRadio) {
        if (isShow) {
            UnChoose();
            if (g) g->UnChoose();
            return;
        }
    } else if (isShow) {
        return;
    }
    if (g) g->Choose(this);
}

void VexaToggle::SetGroup(VexaToggleGroup* g) { group = g; }
