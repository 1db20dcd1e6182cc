#pragma once
// The animation step: after the every-frame calls and routines, before the
// after-frame calls, every active Animation moves its clips on by the frame's
// scaled time and writes its pose.
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Object.h"

namespace eng {

class Engine;
class Animation;

class AnimationModule : public EngineModule {
public:
    static AnimationModule* Install(Engine& engine);
    static AnimationModule* Current();

    const char* moduleName() const override { return "animation"; }
    void Animate(float dt) override;

    void Add(Animation* a);
    void Remove(Animation* a);
    size_t count() const { return animations_.size(); }

private:
    std::vector<Ref<Animation>> animations_;
};

}  // namespace eng
