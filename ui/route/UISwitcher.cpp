/*
 * Switches panels and popups through one common step, Show(go, show), which both records the panel
 * change and sets the active state. The name-based methods only resolve names to objects and then
 * call it. GetInstance and Awake share the cached reference, so the switcher that wakes last is
 * the one returned.
 */
#include "ui/route/UISwitcher.h"

#include <algorithm>
#include <exception>

#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"
#include "ui/common/UiTree.h"
#include "ui/route/UIUtils.h"

using Qv::GameObjects::GameObjectHelper;

ENG_REGISTER(UISwitcher) {
    ENG_FIELD(gameObjects);
    ENG_FIELD(popups);
    ENG_FIELD(last);
    ENG_FIELD(current);
}

namespace {

bool Listed(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; });
}

}  // namespace

UISwitcher* UISwitcher::GetInstance() {
    if (UISwitcher* cached = sUISwitcher.get()) return cached;
    eng::GameObject* holder = GameObjectHelper::FindOrNew(Qv::UI::UIUtils::UI);
    UISwitcher* s = Qv::Components::ComponentHelper::Get<UISwitcher>(holder);
    sUISwitcher = s;
    return s;
}

// The lists are plain vectors, empty unless the scene filled them.
void UISwitcher::Awake() { sUISwitcher = this; }

void UISwitcher::Show(eng::GameObject* go, bool show) {
    try {
        if (!eng::IsAlive(go)) return;
        // Popups are left out so that current and last keep describing panels only. Hiding changes
        // neither, so current may name a panel that is hidden by now.
        if (show && !Listed(popups, go)) {
            // Showing the current panel again must not overwrite last: after A, B, B, last is
            // still A and current is B.
            if (go != current.get()) last = current;
            current = go;
        }
        // When the object's own flag already matches, the hierarchy is not walked, so children in
        // a different state stay as they are.
        if (go->activeSelf() != show) UiTree::SetActiveRecursively(go, show);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}

void UISwitcher::Show(const std::string& name) {
    try {
        bool found = false;
        // A snapshot: activating a panel may run code that looks names up again.
        const auto entries = gameObjects;
        for (const auto& entry : entries) {
            // Caught per entry, so one failing panel does not keep the others from being switched.
            try {
                eng::GameObject* g = entry.get();
                if (!g || g->name().empty()) continue;
                if (g->name() == name) {
                    Show(g, true);
                    found = true;
                } else {
                    Show(g, false);
                }
            } catch (const std::exception& e) {
                Dev::Log::E(e.what());
            }
        }
        // The other listed panels have been told to hide by now, even if the search below then
        // finds nothing.
        if (found) return;
        if (eng::GameObject* g = eng::GameObject::Find(name)) {
            // Once listed, the panel is also hidden whenever another panel is shown by name.
            gameObjects.emplace_back(g);
            Show(g, true);
        }
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}

void UISwitcher::Hide(const std::string& name) {
    try {
        // The lookup result is passed on unchecked because Show returns at once for an object that
        // is not alive.
        Show(GameObjectHelper::GetGameObject(name, gameObjects), false);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}

void UISwitcher::ShowPopup(const std::string& name) {
    try {
        Show(GameObjectHelper::GetGameObject(name, popups), true);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}

void UISwitcher::HidePopup(const std::string& name) {
    try {
        Show(GameObjectHelper::GetGameObject(name, popups), false);
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
    }
}
