#pragma once
// Marks the endless record on the course: Refresh() stands the flag at the record
// distance, 15 units to the side, in a random colour. Nothing in the game calls it.
#include "engine/Component.h"
#include "engine/render/MeshRenderer.h"

class Flag : public eng::Component {
    ENG_OBJECT(Flag, eng::Component)

    eng::Ref<eng::MeshRenderer> render;  // scene setting
    int m = 0;                           // the record distance, metres

    void Refresh();
};
