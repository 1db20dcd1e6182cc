/*
 * Registers the `speed` field and the platforms' execution order.
 */
#include "level/obstacles/ConveyerBelt.h"

#include "level/LevelFrameOrder.h"

ENG_REGISTER(ConveyerBelt) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(speed);
}
