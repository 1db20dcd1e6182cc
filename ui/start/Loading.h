#pragma once
// The loading screen, which carries every change of scene. It shows a random tip
// and an eight-step progress light, reads the table {"Scene": target, "Data": value}
// stored under "Loading" in the scene parameter table, hands "Data" (when present)
// to the target as its own parameters and loads the target asynchronously. With
// nothing stored (the first start of the process) it asks the host for the server
// date, waits 5 s and loads "Main".
//
// A stored value that is no such table, or names no scene of the build, is logged
// and "Main" is loaded instead; so is "Main" when the target does not load. The
// screen never stays up for good.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Tips;
}
namespace Qv::Scenes {
class SceneManager;
}

class Loading : public eng::Component {
    ENG_OBJECT(Loading, eng::Component)

    static constexpr float kStepSeconds = 0.2f;  // each progress sprite is lit this long
    static constexpr int kSteps = 8;

    Qv::Scenes::SceneManager* sceneManager = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    std::vector<eng::Ref<eng::ui::UISprite>> loads;  // the first eight are used
    eng::Ref<eng::ui::UILabel> text;
    std::shared_ptr<eng::AsyncOperation> async;
    Corvel::Info::Tips* tt = nullptr;
    float t = 0;  // seconds of animation
    bool jia = false;

    void Start() override;
    void Update() override;
    eng::Routine WaitAndLoad(float waitTime, std::string s);
    eng::Routine loadScene(std::string s);

private:
    // The target of the stored table, or empty (and logged) when the table is bad.
    std::string TargetOf(const eng::Json& stored) const;
    bool warnedLoads_ = false;
};
