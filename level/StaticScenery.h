#pragma once
// The level's still pieces handed to the renderer's static batches (a few draws
// for what would be hundreds). Only where frames are drawn: headless play has
// nothing to gain and keeps its load time. TD_STATIC_BATCH=0 in the environment
// leaves every piece to draw itself.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace StaticScenery {

// Merges the still pieces under the roots; those under `follower` (the far
// ranges that follow the runner) are merged in its space.
void Merge(const std::vector<eng::GameObject*>& roots, eng::Transform* follower = nullptr);

}  // namespace StaticScenery
