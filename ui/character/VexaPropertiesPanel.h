#pragma once
// The chosen character's speed, jump and lives as rows of up to five stars
// (objects named with "speed_", "jump_" or "heart_" and ending in 1 to 5).
#include <array>

#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
}

class VexaPropertiesPanel : public eng::Component {
    ENG_OBJECT(VexaPropertiesPanel, eng::Component)

    std::array<eng::Ref<eng::GameObject>, 5> jump_star;
    std::array<eng::Ref<eng::GameObject>, 5> speed_star;
    std::array<eng::Ref<eng::GameObject>, 5> life_star;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void show(Corvel::Info::Character* c);
    // The node, then its children.
    void find(eng::Transform* t);
    // Stars of each row: speed from 3 in steps of 0.5, jump from 1.5 in steps of 0.5.
    static int SpeedStars(float speed);
    static int JumpStars(float jump);

    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
