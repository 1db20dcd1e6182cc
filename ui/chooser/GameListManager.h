#pragma once
// Sets the chosen scene as the level list starts: the "scene_num" of the table
// stored under the scene's own name, else scene 1.
#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Qv::Scenes {
class SceneManager;
}

class GameListManager : public eng::Component {
    ENG_OBJECT(GameListManager, eng::Component)

    Corvel::Constant::MyEnvironment* environment = nullptr;
    Qv::Scenes::SceneManager* scenemanager = nullptr;

    void Awake() override;
};
