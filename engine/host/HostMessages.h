#pragma once
// The queue of messages from the host application. Any thread may post; the engine
// delivers on the main thread between frames, in posting order, to the receivers on
// the scene object of the addressed name. A message that finds no receiver, or no
// method of its name, is logged and dropped. A receiver that throws ends only its own
// message's delivery (logged), like any other engine callback.
//
// Messages come only from the installed host inside this process; nothing reads
// them from a socket, a file or the command line.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostReceiver.h"

namespace eng {

struct HostMessage {
    std::string receiver;  // scene object name
    std::string method;
    std::optional<std::string> arg;
};

class HostMessages {
public:
    static void post(std::string receiver, std::string method, std::optional<std::string> arg = std::nullopt);
    // Delivers every message posted before the call; messages posted while
    // delivering wait for the next call. Returns how many were delivered.
    static size_t deliver();
    static size_t pending();
    static void clear();

    // Finds the receivers of a scene object name. The engine installs the scene
    // lookup; tests may install their own.
    using Resolver = std::function<std::vector<HostReceiver*>(std::string_view objectName)>;
    static void setResolver(Resolver resolver);
};

}  // namespace eng
