/*
 * Copies a booster record's texts and icon into the box and activates its whole tree; a null
 * record opens it with the previous contents.
 */
#include "ui/widgets/ItemInformation.h"

#include "profile/info/Item.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(ItemInformation) {
    ENG_FIELD(information);
    ENG_FIELD(name);
    ENG_FIELD(icon);
}

void ItemInformation::show(const Corvel::Info::Item* item) {
    if (item) {
        if (auto* l = information.get()) l->text = item->tips;
        if (auto* l = name.get()) l->text = item->item_name;
        if (auto* i = icon.get()) i->setSpriteName(item->icon);
    }
    UiTree::SetActiveRecursively(gameObject(), true);
}
