#pragma once
// Base of the framework table's parameter objects.
namespace Qv::Scenes {

class SceneParam {
public:
    virtual ~SceneParam() = default;
};

}  // namespace Qv::Scenes
