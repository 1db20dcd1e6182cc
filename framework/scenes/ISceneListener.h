#pragma once
// Told about an asynchronous scene load: once at the start, once per frame while it
// runs (progress from 0 to 1), once when it is done.
namespace Qv::Scenes {

class ISceneListener {
public:
    virtual ~ISceneListener() = default;
    virtual void OnStartLoading() = 0;
    virtual void OnProgressLoading(float progress) = 0;
    virtual void OnStopLoading() = 0;
};

}  // namespace Qv::Scenes
