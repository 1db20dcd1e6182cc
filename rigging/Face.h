#pragma once
// Feeds the world positions of four face bones into the face material every frame,
// as the vectors "left_cheekbone", "right_cheekbone", "left_brow" and "right_brow"
// (x, y, z, 0). The material is the renderer's shared one, so every face that uses
// it sees the same values. A missing bone throws std::logic_error naming it, after
// the bones before it were written.
#include "engine/Component.h"
#include "engine/Transform.h"

class Face : public eng::Component {
    ENG_OBJECT(Face, eng::Component)

    eng::Ref<eng::Transform> left_cheekbone;
    eng::Ref<eng::Transform> right_cheekbone;
    eng::Ref<eng::Transform> left_brow;
    eng::Ref<eng::Transform> right_brow;

    void Update() override;
};
