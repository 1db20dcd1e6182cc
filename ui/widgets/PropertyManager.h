#pragma once
// Turns the property items under it (objects whose name contains "Property_Item")
// into a multi-select list: a click picks or unpicks an item and shows or hides
// the `choose` marker of its button scale.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class PropertyManager : public eng::Component {
    ENG_OBJECT(PropertyManager, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> list;  // the picked items, in picking order

    void Awake() override;
    void ButtonClick(eng::GameObject* button);
    bool Picked(const eng::GameObject* item) const;
};
