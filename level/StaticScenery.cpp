#include "level/StaticScenery.h"

#include <cstdlib>
#include <cstring>

#include "engine/render/RenderModule.h"
#include "engine/render/StaticBatch.h"

namespace StaticScenery {

void Merge(const std::vector<eng::GameObject*>& roots, eng::Transform* follower) {
    eng::RenderModule* render = eng::RenderModule::current();
    if (!render || !render->backend().drawsPixels()) return;
    // TD_STATIC_BATCH=0 draws every piece on its own: for measuring and comparing pictures.
    if (const char* on = std::getenv("TD_STATIC_BATCH"); on && std::strcmp(on, "0") == 0) return;
    eng::StaticBatchOptions options;
    // Level components that never move their object nor change what it draws.
    options.inertTypes = {"PlatForm",     "Attribute",    "CheckPoint", "CameraPoint",
                          "EndlessPoint", "ConveyerBelt", "Atmosphere"};
    if (follower) options.anchors.push_back(follower);
    eng::CombineStatic(roots, options);
}

}  // namespace StaticScenery
