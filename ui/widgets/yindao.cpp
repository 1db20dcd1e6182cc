/*
 * Destroys the overlay at creation when the profile's guidance flag is off, and otherwise switches
 * its whole tree on.
 */
#include "ui/widgets/yindao.h"

#include "engine/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(yindao) {}

void yindao::Awake() {
    if (!Corvel::Constant::MyEnvironment::GetInstance().yindao) {
        eng::Destroy(gameObject());
        // Returning here keeps a tree due for destruction from being switched on.
        return;
    }
    UiTree::SetActiveRecursively(gameObject(), true);
    // The pointer keeps following its target every frame.
    if (auto* a = gameObject()->GetComponentInChildren<eng::ui::UIAnchor>(true)) a->runOnlyOnce = false;
}
