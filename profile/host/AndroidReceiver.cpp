#include "profile/host/AndroidReceiver.h"

#include <any>

#include "engine/Log.h"
#include "engine/Time.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"

using Corvel::Constant::MyEnvironment;

ENG_REGISTER(AndroidReceiver) {
    ENG_FIELD(checkTimer);
    ENG_METHOD(Purchase);
    ENG_METHOD(onVideoCompleted);
    ENG_METHOD(onVideoFetchCompleted);
    ENG_METHOD(onVideoFetchFailed);
    ENG_METHOD(onVideoStarted);
    ENG_METHOD(onVideoShow);
    ENG_METHOD(onVideoHide);
}

namespace {

constexpr const char* kTag = "AndroidReceiver";

// Only the product numbers the game sells: one decimal digit, 0 to 6.
int productNumber(const std::string& id) {
    if (id.size() != 1 || id[0] < '0' || id[0] > '6') return -1;
    return id[0] - '0';
}

}  // namespace

MyEnvironment& AndroidReceiver::environment() {
    if (!_environment) _environment = &MyEnvironment::GetInstance();
    return *_environment;
}

void AndroidReceiver::Update() {
    checkTimer -= eng::Time::deltaTime();
    if (checkTimer > 0) return;
    environment().VideoInit(testAndroid::isVideoReady());
    checkTimer = kPollSeconds;  // set, not added: one long frame gives one poll
}

void AndroidReceiver::Purchase(const eng::MessageArg& id) {
    const auto* text = std::any_cast<std::string>(&id);
    credit(text ? *text : std::string());
}

bool AndroidReceiver::credit(const std::string& id) {
    int n = productNumber(id);
    if (n < 0) {
        eng::Log::error(kTag, "Purchase \"" + id + "\" names no product; nothing credited");
        return false;
    }
    auto& env = environment();
    if (n == 0) {
        if (!env.buyMaxPower()) return false;  // it turns adverts off itself
    } else {
        auto* pack = env.getBuck(n);
        if (!pack || !env.buyDiamond(*pack)) return false;
        if (n == 1) return true;  // the smallest pack leaves adverts on
    }
    env.ChangeAddFree();
    return true;
}

void AndroidReceiver::onVideoCompleted() { environment().getVideoBonus(); }

void AndroidReceiver::onVideoFetchCompleted() { environment().VideoInit(true); }

void AndroidReceiver::onVideoFetchFailed() { environment().VideoInit(false); }
