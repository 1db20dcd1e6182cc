/*
 * Turns host message text into typed events: Handle and PurchaseSuccess unpack the argument, and
 * their lower-case namesakes parse it and raise the event. Text that cannot be parsed throws out
 * of the handler.
 */
#include "profile/qv/TarnelHandler.h"

#include <any>
#include <stdexcept>

#include "engine/prefs/PrefText.h"
#include "framework/Dev.h"

namespace Qv::Platforms {

ENG_REGISTER(TarnelHandler) {
    ENG_METHOD(Handle);
    ENG_METHOD(PurchaseSuccess);
}

namespace {

std::string textOf(const eng::MessageArg& a) {
    // The pointer form of any_cast gives null instead of throwing when the argument holds another
    // type, which then counts as empty text.
    const auto* s = std::any_cast<std::string>(&a);
    return s ? *s : std::string();
}

}  // namespace

TarnelHandler::Message TarnelHandler::GetMessage(const std::string& message) {
    // The order must match the Message enum, because the index is cast to it: "onPause" is found
    // at 3, which is Message::onPause. The loop bound of 7 has to follow any added name.
    static constexpr const char* kNames[] = {"onCreate", "onStart",   "onResume",          "onPause",
                                             "onStop",   "onDestroy", "onFullScreenClosed"};
    for (int i = 0; i < 7; ++i)
        if (message == kNames[i]) return static_cast<Message>(i);
    throw std::invalid_argument("TarnelHandler: \"" + message + "\" is no lifecycle message");
}

void TarnelHandler::Handle(const eng::MessageArg& message) { handle(textOf(message)); }

void TarnelHandler::PurchaseSuccess(const eng::MessageArg& id) { purchaseSuccess(textOf(id)); }

void TarnelHandler::handle(const std::string& message) {
    if (onHandle.empty()) return;
    onHandle.raise(GetMessage(message));
}

void TarnelHandler::purchaseSuccess(const std::string& id) {
    if (onPurchaseSuccess.empty()) return;
    // Logged before parsing, so an id that is then rejected still appears in the log.
    Dev::Log::D("TarnelHandler PurchaseSuccess.........................................:" + id);
    auto n = eng::PrefText::parseInt(id);
    if (!n) throw std::invalid_argument("TarnelHandler: product id \"" + id + "\" is no whole number");
    onPurchaseSuccess.raise(*n);
}

void TarnelHandler::Clear() {
    onHandle.clear();
    onPurchaseSuccess.clear();
}

}  // namespace Qv::Platforms
