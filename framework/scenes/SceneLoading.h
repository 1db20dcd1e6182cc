#pragma once
// The component of a loading scene. At its creation it releases unused assets and
// loads the framework table's targetLevelName (or defaultLoading when no target is
// set), listening to the load itself. A derived class takes the loading screen over
// by overriding the listener calls, or the whole load by returning true from
// LoadingHandled.
#include <string>

#include "engine/Component.h"
#include "framework/scenes/ISceneListener.h"

class SceneLoading : public eng::Component, public Qv::Scenes::ISceneListener {
    ENG_OBJECT(SceneLoading, eng::Component)

    std::string defaultLoading;

    void Awake() override;
    virtual bool LoadingHandled() { return false; }
    void OnStartLoading() override {}
    void OnProgressLoading(float progress) override {}
    void OnStopLoading() override {}
};
