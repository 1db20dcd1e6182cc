/*
 * Holds the process's one installed host behind a mutex and gives callers typed access to it. Each
 * typed call goes through invoke, which fetches the host and forwards the call, and then expect,
 * which turns an answer of the wrong type into a HostError.
 */
#include "engine/host/Host.h"

#include <mutex>

namespace eng {
namespace {

struct HostState {
    std::mutex mutex;
    std::shared_ptr<Host> host;
};

// Allocated once and never freed, so it can still be used by code that runs during static
// destruction.
HostState& hostState() {
    static HostState* s = new HostState();
    return *s;
}

HostValue invoke(std::string_view method, const HostValue& arg) {
    // The local shared_ptr keeps the host alive even if another is installed during the call. The
    // mutex is already released here, so the host may itself use current or install.
    auto host = Host::current();
    if (!host) throw HostError("no host application for \"" + std::string(method) + "\"");
    return host->call(method, arg);
}

template <typename T>
T expect(std::string_view method, const HostValue& result, const char* what) {
    // The type must match exactly: an integer 1 is not accepted where a truth value is expected.
    if (auto* v = std::get_if<T>(&result)) return *v;
    throw HostError("host method \"" + std::string(method) + "\" answered " + describe(result) + ", expected " + what);
}

}  // namespace

std::string describe(const HostValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "none";
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    // Texts are quoted so that error messages tell the text "5" from the integer 5.
    return "\"" + std::get<std::string>(v) + "\"";
}

std::shared_ptr<Host> Host::current() {
    auto& s = hostState();
    std::lock_guard lock(s.mutex);
    return s.host;
}

void Host::install(std::shared_ptr<Host> host) {
    auto& s = hostState();
    std::lock_guard lock(s.mutex);
    s.host = std::move(host);
}

void Host::callVoid(std::string_view method, const HostValue& arg) { invoke(method, arg); }

int32_t Host::callInt(std::string_view method, const HostValue& arg) {
    return expect<int32_t>(method, invoke(method, arg), "an integer");
}

bool Host::callBool(std::string_view method, const HostValue& arg) {
    return expect<bool>(method, invoke(method, arg), "a truth value");
}

std::string Host::callString(std::string_view method, const HostValue& arg) {
    return expect<std::string>(method, invoke(method, arg), "a text");
}

}  // namespace eng
