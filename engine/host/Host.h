#pragma once
// The host application around the game: it is called by method name with none or
// one argument and answers with nothing, an integer, a truth value or a text. Calls
// are made on the main thread. A call may fail with HostError.
//
// One host is installed for the process (the desktop host in a window, a scripted
// host in tests and headless runs). With none installed every call fails, as it
// would on a phone without its host application.
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/HostError.h"
#include "engine/host/HostValue.h"

namespace eng {

class Host {
public:
    virtual ~Host() = default;
    virtual HostValue call(std::string_view method, const HostValue& arg) = 0;

    // The installed host; null when none is.
    static std::shared_ptr<Host> current();
    static void install(std::shared_ptr<Host> host);

    // Calls the installed host and checks the result's type; throws HostError.
    static void callVoid(std::string_view method, const HostValue& arg = {});
    static int32_t callInt(std::string_view method, const HostValue& arg = {});
    static bool callBool(std::string_view method, const HostValue& arg = {});
    static std::string callString(std::string_view method, const HostValue& arg = {});
};

}  // namespace eng
