#pragma once
// A mark naming the scene a menu object belongs to; no code reads it.
#include <string>

#include "engine/Component.h"

class MenuNode : public eng::Component {
    ENG_OBJECT(MenuNode, eng::Component)

    std::string sceneName;
};
