/*
 * Keeps a process-wide list of the live GuiBehaviour objects, which add and remove themselves as
 * they are built and destroyed. All hands out a copy, so a caller can loop over it while OnGUI
 * code creates or destroys behaviours.
 */
#include "engine/gui/GuiBehaviour.h"

#include <algorithm>
#include <vector>

ENG_REGISTER(eng::GuiBehaviour) {}

namespace eng {
namespace {
std::vector<GuiBehaviour*>& registry() {
    static std::vector<GuiBehaviour*> all;
    return all;
}
}  // namespace

GuiBehaviour::GuiBehaviour() { registry().push_back(this); }

GuiBehaviour::~GuiBehaviour() { std::erase(registry(), this); }

std::vector<Ref<GuiBehaviour>> GuiBehaviour::All() {
    const auto& all = registry();
    return std::vector<Ref<GuiBehaviour>>(all.begin(), all.end());
}

}  // namespace eng
