#pragma once
// A scene's lock overlay in the level list: gone when the scene is owned, else it
// hides the scene's enter button. buy() opens the scene with diamonds, and only
// when the profile could pay does the lock give way to the enter button.
#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Scene;
}

class VexaSceneButtonListenner : public eng::Component {
    ENG_OBJECT(VexaSceneButtonListenner, eng::Component)

    Corvel::Info::Scene* s = nullptr;
    int num = 0;  // the last character of the object's name
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::GameObject> scenebutton;

    // False, with nothing changed, when the diamonds do not cover the scene.
    bool buy();

    void Start() override;
};
