#pragma once
// A component that takes the host's named messages. The host addresses it by the
// name of its scene object; the method is the message's name.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class HostReceiver {
public:
    virtual ~HostReceiver() = default;
    // False when the receiver has no method of that name.
    virtual bool receiveHostMessage(std::string_view method, const std::optional<std::string>& arg) = 0;
};

}  // namespace eng
