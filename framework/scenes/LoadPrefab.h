#pragma once
// Implemented by a scene parameter object that describes its scene's templates.
#include <vector>

#include "framework/scenes/PrefabInfo.h"

namespace Qv::Scenes {

class LoadPrefab {
public:
    virtual ~LoadPrefab() = default;
    virtual std::vector<PrefabInfo> GetPrefabsToLoad() = 0;
};

}  // namespace Qv::Scenes
