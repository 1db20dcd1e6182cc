/*
 * Answers host calls from a table keyed by method name, with one mutex guarding the table and the
 * call log. A call is logged first, then its entry is copied under the lock, and the scripted
 * failure or answer function runs after the lock is released. The three setters write the same
 * slot, so the last one used for a method wins. Injected messages touch none of this state and go
 * straight to the HostMessages queue.
 */
#include "engine/host/ScriptedHost.h"

#include "engine/host/HostMessages.h"

namespace eng {

HostValue ScriptedHost::call(std::string_view method, const HostValue& arg) {
    Answer answer;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        // Logged before the lookup, so calls that go on to throw are counted too.
        if (recording_) calls_.push_back(HostCall{std::string(method), arg});
        auto it = answers_.find(method);
        if (it != answers_.end()) {
            answer = it->second;
            found = true;
        }
    }
    if (!found) {
        if (strict_) throw HostError("scripted host has no method \"" + std::string(method) + "\"");
        return {};
    }
    if (answer.failure) throw HostError(*answer.failure);
    // Runs the copy without the mutex, so an answer function may call this host again or change
    // its table; under the non-recursive lock that would deadlock.
    return answer.fn(arg);
}

void ScriptedHost::setRecording(bool recording) {
    std::lock_guard lock(mutex_);
    recording_ = recording;
}

void ScriptedHost::answer(const std::string& method, HostValue result) {
    answerWith(method, [result](const HostValue&) { return result; });
}

void ScriptedHost::answerWith(const std::string& method, std::function<HostValue(const HostValue&)> fn) {
    std::lock_guard lock(mutex_);
    answers_[method] = Answer{std::move(fn), std::nullopt};
}

void ScriptedHost::fail(const std::string& method, std::string message) {
    std::lock_guard lock(mutex_);
    answers_[method] = Answer{nullptr, std::move(message)};
}

std::vector<HostCall> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ScriptedHost::methods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.method);
    return out;
}

size_t ScriptedHost::count(std::string_view method) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& c : calls_) n += c.method == method;
    return n;
}

void ScriptedHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void ScriptedHost::inject(std::string receiver, std::string method, std::optional<std::string> arg) {
    HostMessages::post(std::move(receiver), std::move(method), std::move(arg));
}

}  // namespace eng
