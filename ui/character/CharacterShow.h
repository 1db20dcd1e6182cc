#pragma once
// A character model on the character screen (its parent's name ends in the
// character number): it wears that character's saved cloth, greets ("welcome")
// each time it is shown, turns idle after 5 s and then alternates between the two
// clips every 4 to 10 s.
#include "engine/Component.h"
#include "engine/render/Material.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class CharacterShow : public eng::Component {
    ENG_OBJECT(CharacterShow, eng::Component)

    float tt = 0;  // seconds toward the next switch, which comes past 5
    int p = 1;     // 1: welcome, -1: idle
    int num = 0;
    std::shared_ptr<eng::Material> m;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
