#pragma once
// A host for tests and headless runs: records every call with its argument, answers
// from a table and lets a test post host messages as the real host would.
// Methods with no answer in the table return nothing (fine for calls without a
// result); strict mode makes them fail instead. A host that nobody inspects (the
// game's headless runs, soaks) turns recording off, or its log grows with every call.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace eng {

struct HostCall {
    std::string method;
    HostValue arg;
};

class ScriptedHost : public Host {
public:
    HostValue call(std::string_view method, const HostValue& arg) override;

    void answer(const std::string& method, HostValue result);
    void answerWith(const std::string& method, std::function<HostValue(const HostValue&)> fn);
    void fail(const std::string& method, std::string message = "scripted failure");
    void setStrict(bool strict) { strict_ = strict; }
    // Off: calls are still answered, but none is kept from then on.
    void setRecording(bool recording);

    std::vector<HostCall> calls() const;
    std::vector<std::string> methods() const;  // the called method names in order
    size_t count(std::string_view method) const;
    void clearCalls();

    // Posts a message to the queue as the host application does.
    static void inject(std::string receiver, std::string method, std::optional<std::string> arg = std::nullopt);

private:
    struct Answer {
        std::function<HostValue(const HostValue&)> fn;
        std::optional<std::string> failure;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Answer, std::less<>> answers_;
    std::vector<HostCall> calls_;
    bool strict_ = false;
    bool recording_ = true;
};

}  // namespace eng
