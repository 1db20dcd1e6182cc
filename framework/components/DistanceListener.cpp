/*
 * Check measures the pair through Match and, on success, has OnMatch send the message. No earlier
 * match is remembered, so each successful check sends again.
 */
#include "framework/components/DistanceListener.h"

#include <stdexcept>

#include <glm/geometric.hpp>

ENG_REGISTER(DistanceListener) {
    ENG_FIELD(listener);
    ENG_FIELD(listenerMethodName);
    ENG_FIELD(target);
    ENG_FIELD(DstDistance);
    ENG_FIELD(distanceType);
}

float DistanceListener::GetDistance() const {
    eng::GameObject* a = listener.get();
    eng::GameObject* b = target.get();
    if (!a) throw std::logic_error("DistanceListener: listener is not set");
    if (!b) throw std::logic_error("DistanceListener: target is not set");
    return glm::distance(a->transform()->position(), b->transform()->position());
}

bool DistanceListener::Match(float d) const {
    // Tested first, so a missing end gives false instead of the std::logic_error from GetDistance.
    if (!listener || !target) return false;
    const float distance = GetDistance();
    switch (distanceType) {
        // Both inequalities are strict: with d = 5, a distance of exactly 5 matches only EQUAL.
        case DistanceType::LARGE_THAN: return distance > d;
        case DistanceType::LESS_THAN: return distance < d;
        case DistanceType::EQUAL: return distance == d;
    }
    return false;
}

void DistanceListener::Check() {
    if (Match(DstDistance)) OnMatch();
}

void DistanceListener::OnMatch() {
    // The default is written back into the field and stays there.
    if (listenerMethodName.empty()) listenerMethodName = "OnMatch";
    if (eng::GameObject* g = listener.get()) g->SendMessage(listenerMethodName);
}
