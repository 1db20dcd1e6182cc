/*
 * Swaps the chosen row, unchoosing the old one; choosing it again changes nothing.
 */
#include "ui/widgets/ItemList.h"

#include "ui/widgets/VexaItem.h"

ENG_REGISTER(ItemList) { ENG_FIELD(current); }

void ItemList::choose(VexaItem* c) {
    if (c == current.get()) return;
    if (VexaItem* old = current.get()) old->unchoose();
    current = c;
}
