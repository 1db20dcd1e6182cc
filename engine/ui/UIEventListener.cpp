/*
 * Finds an object's listener or adds one, so callers share one set of callbacks per object.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/GameObject.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIEventListener) {}

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

}  // namespace eng::ui
