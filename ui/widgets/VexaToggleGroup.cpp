/*
 * Tracks the current toggle and moves the choice from one to another: the old one is un-chosen
 * before the new one is shown. isRadio is not enforced here but in the toggle's click handler.
 */
#include "ui/widgets/VexaToggleGroup.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/widgets/VexaToggle.h"

ENG_REGISTER(VexaToggleGroup) {
    ENG_FIELD(isMultipleChoose);
    ENG_FIELD(current);
    ENG_FIELD(isRadio);
    ENG_FIELD(groupType);
}

void VexaToggleGroup::Awake() {
    toggles.clear();
    for (VexaToggle* t : gameObject()->GetComponentsInChildren<VexaToggle>()) toggles.emplace_back(t);
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
}

// Choosing the current toggle again does nothing, and null leaves none chosen. In a type 0 group
// with scene 1 stored, toggle number 3 calls setScene(3), while number 1 writes nothing.
void VexaToggleGroup::Choose(VexaToggle* toggle) {
    if (toggle == current.get()) return;
    if (VexaToggle* c = current.get()) c->UnChoose();
    current = toggle;
    if (groupType == 0 && toggle) {
        auto& env = Corvel::Constant::MyEnvironment::GetInstance();
        if (env.Scene() != toggle->num) env.setScene(toggle->num);
    }
    if (VexaToggle* c = current.get()) c->Choose();
}

void VexaToggleGroup::UnChoose() {
    if (VexaToggle* c = current.get()) c->UnChoose();
    current = nullptr;
}
