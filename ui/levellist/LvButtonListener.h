#pragma once
// A level tile that shows level `lv` of whichever scene is chosen (objects named
// "1" to "10" in the scene, renamed "lv_" + number): it redraws on every scene
// change and marks itself when its level becomes the chosen one.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Info {
class Level;
}

class LvButtonListener : public eng::Component {
    ENG_OBJECT(LvButtonListener, eng::Component)

    int star = 0;
    int lv = 0;
    int scene = 0;
    eng::Ref<eng::ui::UILabel> time_text;
    eng::Ref<eng::ui::UILabel> lv_name_text;
    std::array<eng::Ref<eng::GameObject>, 3> star_a;
    std::array<eng::Ref<eng::GameObject>, 3> star_b;
    std::string key;
    eng::Ref<eng::GameObject> page_locked;
    eng::Ref<eng::GameObject> page_lv;
    Corvel::Info::Level* l = nullptr;
    eng::Ref<eng::ui::UISprite> s;
    std::string choose = "button_02";
    std::string unchoose = "button";

    void SetScene(int scene);
    void setLevel(int lv);
    void Choose();
    void Unchoose();
    void find(eng::Transform* a);

    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
