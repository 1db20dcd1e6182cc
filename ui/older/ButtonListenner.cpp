/*
 * Wires a screen's buttons by name and carries parameters between scenes. Awake() walks the tree
 * under this object and sends the clicks of each object with "Button" in its name to
 * ButtonClick(). The scene helpers write and read the parameter table kept under a scene's name.
 */
#include "ui/older/ButtonListenner.h"

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/UIEventListener.h"
#include "framework/scenes/SceneManager.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(ButtonListenner) {}

void ButtonListenner::Awake() {
    eng::Resources::UnloadUnusedAssets();
    Find(transform());
}

void ButtonListenner::Find(eng::Transform* t) {
    if (!t) return;
    eng::GameObject* g = t->gameObject();
    if (UiTree::Contains(g->name(), "Button")) {
        eng::Ref<ButtonListenner> self(this);
        eng::ui::UIEventListener::Get(g)->onClick.Set([self](eng::GameObject* clicked) {
            if (ButtonListenner* screen = self.get()) screen->ButtonClick(clicked);
        });
    }
    // The walk goes on below a button too, so nested buttons are hooked as well.
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) Find(c);
}

// Without data the table has no "Data" entry at all.
void ButtonListenner::LoadThroughLoading(const std::string& target, const eng::Json* data) {
    eng::Json table{{"Scene", target}};
    if (data) table["Data"] = *data;
    Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", std::move(table));
    eng::SceneManager::LoadScene("Loading");
}

// Nothing is returned when the object has no scene or the scene has no name.
std::optional<eng::Json> ButtonListenner::OwnSceneParams() const {
    eng::Scene* s = gameObject()->scene();
    if (!s || s->name().empty()) return std::nullopt;
    return Qv::Scenes::SceneManager::GetInstance()->GetSceneParams(s->name());
}
