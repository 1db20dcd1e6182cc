#include "engine/host/HostMessages.h"

#include <exception>

#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "Host";

struct QueueState {
    std::mutex mutex;
    std::vector<HostMessage> queue;
    HostMessages::Resolver resolver;
};

QueueState& queueState() {
    static QueueState* s = new QueueState();
    return *s;
}

}  // namespace

void HostMessages::post(std::string receiver, std::string method, std::optional<std::string> arg) {
    auto& s = queueState();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(HostMessage{std::move(receiver), std::move(method), std::move(arg)});
}

size_t HostMessages::deliver() {
    std::vector<HostMessage> batch;
    Resolver resolver;
    {
        auto& s = queueState();
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
        resolver = s.resolver;
    }
    for (const auto& m : batch) {
        std::vector<HostReceiver*> receivers = resolver ? resolver(m.receiver) : std::vector<HostReceiver*>{};
        bool taken = false;
        for (HostReceiver* r : receivers) {
            try {
                taken = r->receiveHostMessage(m.method, m.arg) || taken;
            } catch (const std::exception& e) {
                taken = true;
                Log::error(kTag, "message \"" + m.method + "\" to \"" + m.receiver + "\" failed: " + e.what());
            }
        }
        if (!taken)
            Log::warn(kTag, "message \"" + m.method + "\" to \"" + m.receiver + "\" reached no receiver; dropped");
    }
    return batch.size();
}

size_t HostMessages::pending() {
    auto& s = queueState();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void HostMessages::clear() {
    auto& s = queueState();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
}

void HostMessages::setResolver(Resolver resolver) {
    auto& s = queueState();
    std::lock_guard lock(s.mutex);
    s.resolver = std::move(resolver);
}

}  // namespace eng
