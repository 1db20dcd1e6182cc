#include "ui/widgets/VexaClothPage.h"

#include "engine/GameObject.h"
#include "ui/character/ClothItem.h"

ENG_REGISTER(VexaClothPage) {}

void VexaClothPage::show() { doShow(transform()); }

void VexaClothPage::doShow(eng::Transform* t) {
    if (!t) return;
    t->gameObject()->SetActive(true);
    if (ClothItem* card = t->gameObject()->GetComponent<ClothItem>()) {
        card->show();
        return;
    }
    // Over a copy: a card's show() may change its own children.
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) doShow(c);
}
