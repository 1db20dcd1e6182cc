#pragma once
// One level tile of a scene panel (a direct child of its VexaLvlist, named with
// two trailing digits 01 to 10): caption, best time, gold and black stars, the
// three-star mark and the level's lock, which is also the button that offers the
// level for diamonds. It reads the profile at its first frame and redraws only
// after a purchase.
#include <array>

#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Level;
class Scene;
}  // namespace Corvel::Info
class VexaLvlist;

class VexaLvItem : public eng::Component {
    ENG_OBJECT(VexaLvItem, eng::Component)

    eng::Ref<eng::ui::UILabel> lv_name;
    eng::Ref<eng::ui::UILabel> time;
    std::array<eng::Ref<eng::GameObject>, 3> star_a;  // gold
    std::array<eng::Ref<eng::GameObject>, 3> star_b;  // black
    eng::Ref<eng::GameObject> starstrip;
    eng::Ref<eng::GameObject> locked;
    eng::Ref<eng::GameObject> clear;
    eng::Ref<eng::GameObject> go;  // "gogogo", shown only on an owned level
    int scene = 0;
    int lv = 0;
    eng::Ref<VexaLvlist> list;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    Corvel::Info::Scene* ss = nullptr;
    Corvel::Info::Level* l = nullptr;

    // Children before the node; the last match wins.
    void find(eng::Transform* t);
    void refresh();

    void Start() override;
};
