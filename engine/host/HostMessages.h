#pragma once
// The queue of messages from the host application. Any thread may post; the engine
// delivers on the main thread between frames (HostMessageModule, at the start of a
// frame), in posting order. A message goes to the active scene object of the
// addressed name, as a call of the component method of the message's name
// (registered with ENG_METHOD; the text argument arrives as a std::string in the
// MessageArg). A message that finds no such object or method is logged and dropped;
// a receiver that throws ends only its own call, logged by the engine's guard.
//
// Messages come only from the installed host inside this process; nothing reads
// them from a socket, a file or the command line.
#include <optional>
#include <string>
#include <vector>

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
    // delivering wait for the next call. Returns how many reached a receiver.
    static size_t deliver();
    static size_t pending();
    static void clear();
};

}  // namespace eng
