#pragma once
// One watched pair of scene objects: while the distance between them meets the
// condition, the message named listenerMethodName ("OnMatch" when empty) is sent
// to the listener object, every frame it holds. A listener without both ends set
// and alive never matches.
#include <string>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "framework/components/DistanceType.h"

struct DistanceListener {
    ENG_STRUCT(DistanceListener)

    eng::Ref<eng::GameObject> listener;
    std::string listenerMethodName;
    eng::Ref<eng::GameObject> target;
    float DstDistance = 0;
    DistanceType distanceType = DistanceType::LARGE_THAN;

    // World-space distance; std::logic_error when an end is missing.
    float GetDistance() const;
    bool Match(float d) const;
    bool Match() const { return Match(DstDistance); }
    void Check();
    void OnMatch();
};
