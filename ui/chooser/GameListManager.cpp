/*
 * Awake is the whole flow: it takes the active scene's name, looks up the parameters stored for it
 * and passes the resulting number to the profile through setScene.
 */
#include "ui/chooser/GameListManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(GameListManager) {}

void GameListManager::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    eng::Scene* loaded = eng::SceneManager::GetActiveScene();
    std::optional<eng::Json> p = loaded ? scenemanager->GetSceneParams(loaded->name()) : std::nullopt;
    int scene = 1;
    // A stored null counts as nothing asked; a table without a whole scene number
    // in 1..4 is bad data: logged, scene 1.
    if (p && !p->is_null()) {
        // The tests run from the outside in, so the number is read only from a table that holds
        // it. A stored 3 selects scene 3; a 5 is logged and leaves 1.
        if (p->is_object() && p->contains("scene_num") && (*p)["scene_num"].is_number_integer() &&
            (*p)["scene_num"].get<int>() >= 1 && (*p)["scene_num"].get<int>() <= 4) {
            scene = (*p)["scene_num"].get<int>();
        } else {
            eng::Log::error("ui", "GameListManager: the parameters of \"" + loaded->name() +
                                      "\" hold no scene_num 1 to 4: " + p->dump());
        }
    }
    environment->setScene(scene);
}
