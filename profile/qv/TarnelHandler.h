#pragma once
// The framework's receiver of the host's lifecycle notices and purchase
// confirmations, turned into events. Nothing in the game subscribes; it is a
// complete feature all the same.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "profile/constant/MulticastEvent.h"

namespace Qv::Platforms {

class TarnelHandler : public eng::Component {
    ENG_OBJECT(TarnelHandler, eng::Component)

    enum class Message { onCreate = 0, onStart, onResume, onPause, onStop, onDestroy, onFullScreenClosed };

    Corvel::Constant::MulticastEvent<Message> onHandle;
    Corvel::Constant::MulticastEvent<int> onPurchaseSuccess;

    // Host messages. With no subscriber the text is not looked at.
    void Handle(const eng::MessageArg& message);
    void PurchaseSuccess(const eng::MessageArg& id);
    void handle(const std::string& message);
    void purchaseSuccess(const std::string& id);

    // The member of that exact name (letter case counts); throws std::invalid_argument
    // for any other text.
    static Message GetMessage(const std::string& message);
    void Clear();
};

}  // namespace Qv::Platforms
