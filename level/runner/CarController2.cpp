#include "level/runner/CarController2.h"

#include "engine/ExecutionOrder.h"
#include "level/LevelFrameOrder.h"
ENG_REGISTER(CarController2) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kRagdoll});
    ENG_FIELD(root);
}
