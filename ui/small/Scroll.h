#pragma once
// The page listener of an older scene chooser: "left" and "right" step the chosen
// scene (1 to 4) and send the carousel gliding to it.
#include "engine/ui/UILabel.h"
#include "ui/route/UIButtonListenner.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class SceneChoose;
class VexaDraggableCamera;

class Scroll : public UIButtonListenner {
    ENG_OBJECT(Scroll, UIButtonListenner)

    eng::Ref<VexaDraggableCamera> cc;
    eng::Ref<SceneChoose> s;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    int p = 0;  // the chosen scene minus 1
    eng::Ref<eng::ui::UILabel> star;

    void Start() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;
};
