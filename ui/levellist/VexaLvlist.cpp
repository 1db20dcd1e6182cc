/*
 * Sets up one scene panel as it wakes: the last digit of its name selects the scene record, and
 * that record decides whether the lock overlay goes or shows its star price.
 */
#include "ui/levellist/VexaLvlist.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaLvlist) {
    ENG_FIELD(scene);
    ENG_FIELD(locked);
    ENG_FIELD(num);
}

void VexaLvlist::Awake() {
    // The level tiles below copy this number in their Start.
    scene = UiNames::LastDigits(gameObject()->name(), 1);
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    s = environment->getScene(scene);
    if (!s) throw std::out_of_range("scene panel \"" + gameObject()->name() + "\": no scene record " + std::to_string(scene));
    if (s->have == 1) {
        UiTree::SetActiveRecursively(locked.get(), false);
    } else if (eng::ui::UILabel* l = num.get()) {
        l->text = "Need " + std::to_string(s->star);
    }
}
