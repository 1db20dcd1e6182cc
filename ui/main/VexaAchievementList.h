#pragma once
// The common parent of the achievement rows: it hands out their numbers.
#include "engine/Component.h"

class VexaAchievementList : public eng::Component {
    ENG_OBJECT(VexaAchievementList, eng::Component)

    int num = 0;  // rows numbered so far

    int Num() { return ++num; }
};
