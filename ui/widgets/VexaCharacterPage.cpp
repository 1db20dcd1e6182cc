#include "ui/widgets/VexaCharacterPage.h"

#include "engine/GameObject.h"
#include "ui/character/CharacterItem.h"

ENG_REGISTER(VexaCharacterPage) {}

void VexaCharacterPage::show() { doShow(transform()); }

void VexaCharacterPage::doShow(eng::Transform* t) {
    if (!t) return;
    t->gameObject()->SetActive(true);
    if (CharacterItem* card = t->gameObject()->GetComponent<CharacterItem>()) {
        card->show();
        return;
    }
    // Over a copy: a card's show() may change its own children.
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) doShow(c);
}
