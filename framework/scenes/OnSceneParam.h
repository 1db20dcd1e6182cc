#pragma once
// A callback that takes a scene parameter object.
#include <functional>
#include <memory>

#include "framework/scenes/SceneParam.h"

namespace Qv::Scenes {

using OnSceneParam = std::function<void(const std::shared_ptr<SceneParam>&)>;

}  // namespace Qv::Scenes
