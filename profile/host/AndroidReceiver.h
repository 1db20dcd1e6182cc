#pragma once
// Takes the host application's messages (the host addresses this component's scene
// object by name) and polls rewarded-video readiness every 2 s of scaled time.
#include <string>

#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class AndroidReceiver : public eng::Component {
    ENG_OBJECT(AndroidReceiver, eng::Component)

    // The scene object name the desktop host addresses.
    static constexpr const char* kObjectName = "AndroidReceiver";
    static constexpr float kPollSeconds = 2;

    Corvel::Constant::MyEnvironment* _environment = nullptr;
    float checkTimer = kPollSeconds;

    void Update() override;

    // Host messages.
    void Purchase(const eng::MessageArg& id);
    void onVideoCompleted();
    void onVideoFetchCompleted();
    void onVideoFetchFailed();
    void onVideoStarted() {}
    void onVideoShow() {}
    void onVideoHide() {}

    // Credits product n (the decimal text of 0, the energy-limit pack, or 1..6, the
    // diamond packs) against a purchase the game asked for; every product but 1
    // also turns adverts off. False, logged and with nothing changed, for any other
    // text, a product that does not exist, or one nobody asked for.
    bool credit(const std::string& id);

private:
    Corvel::Constant::MyEnvironment& environment();
};
