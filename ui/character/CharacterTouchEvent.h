#pragma once
// A placeholder on the character screen's touch area: it keeps a reference to the
// models and reacts to nothing.
#include "engine/Component.h"
#include "engine/Transform.h"

class CharacterTouchEvent : public eng::Component {
    ENG_OBJECT(CharacterTouchEvent, eng::Component)

    eng::Ref<eng::Transform> character;
};
