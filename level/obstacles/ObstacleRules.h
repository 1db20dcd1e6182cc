#pragma once
// The rules that level content must keep for the obstacles to move by their laws,
// checked over a built object tree (a level body, a piece, a template): each broken
// rule is one line naming the object and the rule. The content test runs it over
// every level template. Values the obstacles cannot run with at all (zero
// durations) are refused earlier, when the template loads.
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

class ObstacleRules {
public:
    static std::vector<std::string> Check(const eng::GameObject& root);
};
