#include "level/triggers/SceneTrigger.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/triggers/SceneDeleteTrigger.h"

ENG_REGISTER(SceneTrigger) {}

void SceneTrigger::OnBecameVisible() {
    if (real) return;
    const std::string& path = gameObject()->name();
    auto piece = eng::Resources::Load<eng::Template>(path);
    if (!piece) {
        eng::Log::error("SceneTrigger",
                        "scenery placeholder \"" + transform()->Path() + "\": no template at \"" + path + "\"");
        return;
    }
    // The copy is marked as made here before its first frame, so it keeps itself;
    // the template asset is left as it is.
    eng::GameObject* made = eng::Instantiate(*piece);
    if (auto* d = made->GetComponent<SceneDeleteTrigger>()) d->first = true;
    made->transform()->setLocalScale(transform()->localScale());
    made->transform()->setPosition(transform()->position());
    real = made;
}
