#pragma once
// A leaderboard list: its rows number themselves as they wake. Type 1 numbers the
// rows from 51. Nothing fills the rows.
#include <vector>

#include "engine/Component.h"

class VexaRankItem;

class VexaRankList : public eng::Component {
    ENG_OBJECT(VexaRankList, eng::Component)

    std::vector<eng::Ref<VexaRankItem>> items;
    int n = 0;
    // The list's `type` (named so because every engine object has type()): 1
    // numbers the rows from 51.
    int listType = 0;

    int num() { return ++n; }
};
