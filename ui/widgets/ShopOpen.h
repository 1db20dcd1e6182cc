#pragma once
// A shop tab opener: open() makes its tab the one chosen when the shop is next
// opened; choose() switches an open shop to it.
#include "engine/Component.h"

class VexaToggle;

class ShopOpen : public eng::Component {
    ENG_OBJECT(ShopOpen, eng::Component)

    eng::Ref<VexaToggle> t;  // the tab's toggle, bound by the pages' shop search

    void open();
    void choose();
};
