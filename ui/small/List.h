#pragma once
// An empty list component some scenes carry.
#include "engine/Component.h"

class List : public eng::Component {
    ENG_OBJECT(List, eng::Component)
};
