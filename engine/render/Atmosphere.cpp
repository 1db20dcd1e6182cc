/*
 * Registers the sky and fog fields and picks the atmosphere that rules. Enabling and disabling
 * keep a shared list in order of enabling, which current() scans afresh on each call.
 */
#include "engine/render/Atmosphere.h"

#include <algorithm>
#include <vector>

namespace eng {

ENG_REGISTER(Atmosphere) {
    ENG_FIELD(zenith);
    ENG_FIELD(horizon);
    ENG_FIELD(ground);
    ENG_FIELD(horizonHeight);
    ENG_FIELD(fog);
    ENG_FIELD(fogColor);
    ENG_FIELD(fogStart);
    ENG_FIELD(fogEnd);
    ENG_FIELD(priority);
    ENG_METHOD(CheckData);
}

namespace {
std::vector<Atmosphere*>& live() {
    static std::vector<Atmosphere*> v;
    return v;
}
void forget(Atmosphere* a) {
    auto& v = live();
    v.erase(std::remove(v.begin(), v.end(), a), v.end());
}
}  // namespace

Atmosphere::~Atmosphere() {
    forget(this);
}

void Atmosphere::OnEnable() {
    // Removing first prevents a duplicate entry; enabling again moves the object to the end.
    forget(this);
    live().push_back(this);
}

void Atmosphere::OnDisable() {
    forget(this);
}

Atmosphere* Atmosphere::current() {
    Atmosphere* best = nullptr;
    // The strict comparison leaves ties to the earlier entry: of priorities 0, 5, 5 the second
    // wins.
    for (Atmosphere* a : live())
        if (a->isActiveAndEnabled() && !a->destroyPending() && (!best || a->priority > best->priority)) best = a;
    return best;
}

void Atmosphere::CheckData(const LoadContext& ctx) const {
    // Written as a negation so that a NaN distance fails too.
    if (fog && !(fogEnd > fogStart))
        ctx.Fail("fogEnd", Json(fogEnd), "must lie beyond fogStart (" + std::to_string(fogStart) + ")");
}

}  // namespace eng
