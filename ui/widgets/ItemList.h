#pragma once
// Keeps the one chosen booster row.
#include "engine/Component.h"

class VexaItem;

class ItemList : public eng::Component {
    ENG_OBJECT(ItemList, eng::Component)

    eng::Ref<VexaItem> current;

    void choose(VexaItem* c);
};
