/*
 * Keeps a multiple choice of property items. Awake hooks the click of each matching object below
 * this one, and every click toggles that object in the list and its marker with it.
 */
#include "ui/widgets/PropertyManager.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UIEventListener.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(PropertyManager) { ENG_METHOD(ButtonClick); }

void PropertyManager::Awake() {
    eng::Resources::UnloadUnusedAssets();
    // The listeners sit on the items, so they hold a checked reference instead of a bare pointer.
    eng::Ref<PropertyManager> self(this);
    for (eng::GameObject* g : UiTree::Preorder(gameObject())) {
        if (!UiTree::Contains(g->name(), "Property_Item")) continue;
        // Replaces whatever the item's listener did on a click.
        eng::ui::UIEventListener::Get(g)->onClick.Set([self](eng::GameObject* clicked) {
            if (PropertyManager* m = self.get()) m->ButtonClick(clicked);
        });
    }
    list.clear();
}

bool PropertyManager::Picked(const eng::GameObject* item) const {
    return std::any_of(list.begin(), list.end(), [item](const eng::Ref<eng::GameObject>& r) { return r.get() == item; });
}

void PropertyManager::ButtonClick(eng::GameObject* button) {
    if (!button) return;
    // Read before the list changes: a first click finds false, adds the item and lights the
    // marker; a second finds true and undoes both.
    const bool picked = Picked(button);
    if (picked) std::erase_if(list, [button](const eng::Ref<eng::GameObject>& r) { return r.get() == button; });
    else list.emplace_back(button);
    // Items without a button scale or marker still toggle in the list.
    if (auto* bs = button->GetComponent<eng::ui::UIButtonScale>())
        if (eng::GameObject* marker = bs->choose.get()) marker->SetActive(!picked);
}
