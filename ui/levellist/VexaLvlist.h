#pragma once
// One scene panel of the level list: the parent of the scene's ten level tiles and
// the panel the scene carousel snaps to. Its name ends in the scene number. A
// scene not owned keeps its lock overlay with the stars that open it.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Scene;
}

class VexaLvlist : public eng::Component {
    ENG_OBJECT(VexaLvlist, eng::Component)

    int scene = 0;
    eng::Ref<eng::GameObject> locked;
    eng::Ref<eng::ui::UILabel> num;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    Corvel::Info::Scene* s = nullptr;

    void Awake() override;
};
