#pragma once
// Checks each of its distance listeners every frame, in list order.
#include <vector>

#include "engine/Component.h"
#include "framework/components/DistanceListener.h"

class Distance : public eng::Component {
    ENG_OBJECT(Distance, eng::Component)

    std::vector<DistanceListener> distanceListeners;

    void Update() override;
};
