/*
 * Turns host messages into calls on the profile. A purchase message is unwrapped to text, parsed,
 * matched to a product and then paid, but only by using up a request noted earlier; a completed
 * video follows the same pattern. testAndroid makes those notes just before it calls the host. The
 * readiness poll and the two fetch messages all end in VideoInit, so the latest of them decides
 * what listeners were last told.
 */
#include "profile/host/AndroidReceiver.h"

#include <any>
#include <climits>
#include <cstdio>
#include <optional>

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

constexpr const char* kAndroidReceiverTag = "AndroidReceiver";

// The product number as a decimal 32-bit integer: blanks around it and a sign are
// allowed ("03", "+3", " 3 "); anything else is no number.
std::optional<int> productNumber(const std::string& id) {
    size_t i = 0, end = id.size();
    while (i < end && (id[i] == ' ' || id[i] == '\t')) ++i;
    while (end > i && (id[end - 1] == ' ' || id[end - 1] == '\t')) --end;
    bool negative = false;
    if (i < end && (id[i] == '+' || id[i] == '-')) negative = id[i++] == '-';
    // Empty text, blanks alone and a bare sign all end here.
    if (i == end) return std::nullopt;
    long long v = 0;
    for (; i < end; ++i) {
        if (id[i] < '0' || id[i] > '9') return std::nullopt;
        v = v * 10 + (id[i] - '0');
        // Checked after each digit, so v cannot overflow however long the text is. The limit is
        // one above INT_MAX to let -2147483648 through; the same digits without a minus are
        // rejected below.
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN) return std::nullopt;
    return static_cast<int>(v);
}

// Outside text in a log line: short, with control characters shown as escapes.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, since a signed char above 0x7f would be negative and be escaped as a
    // control character. The cut is at 64 bytes.
    for (unsigned char c : text.substr(0, 64)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (text.size() > 64 ? "...\"" : "\"");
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
    // The pointer form of any_cast gives null for another type instead of throwing. The empty text
    // used then is no number, so credit refuses it.
    const auto* text = std::any_cast<std::string>(&id);
    credit(text ? *text : std::string());
}

bool AndroidReceiver::credit(const std::string& id) {
    const std::optional<int> parsed = productNumber(id);
    auto& env = environment();
    const int n = parsed.value_or(-1);
    // The catalogue is checked before a request is taken, so a bad number uses none up. Product 0
    // has no catalogue entry and skips the lookup.
    if (!parsed || n < 0 || (n > 0 && !env.getBuck(n))) {
        eng::Log::error(kAndroidReceiverTag, "Purchase " + Quoted(id) + " names no product; nothing credited");
        return false;
    }
    // Taken before anything is paid, so a repeated message for a single request finds none left.
    if (!env.takePurchaseAsked(n)) {
        eng::Log::error(kAndroidReceiverTag,
                        "Purchase of product " + std::to_string(n) + " was not asked for; nothing credited");
        return false;
    }
    if (n == 0) {
        env.buyMaxPower();  // it turns adverts off itself
    } else {
        env.buyDiamond(*env.getBuck(n));
        if (n == 1) return true;  // the smallest pack leaves adverts on
    }
    env.ChangeAddFree();
    return true;
}

void AndroidReceiver::onVideoCompleted() {
    auto& env = environment();
    if (!env.takeVideoAsked()) {
        eng::Log::error(kAndroidReceiverTag, "onVideoCompleted with no video asked for; nothing paid");
        return;
    }
    env.getVideoBonus();
}

void AndroidReceiver::onVideoFetchCompleted() {
    environment().VideoInit(true);
}

void AndroidReceiver::onVideoFetchFailed() {
    environment().VideoInit(false);
}
