/*
 * Queues messages from the host under a mutex and hands them to scene objects when deliver is
 * called. Posting only stores the message, so game code runs on the delivering thread and not
 * inside post.
 */
#include "engine/host/HostMessages.h"

#include <mutex>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kHostMessagesTag = "Host";

struct QueueState {
    std::mutex mutex;
    std::vector<HostMessage> queue;
};

QueueState& queueState() {
    static QueueState* s = new QueueState();
    return *s;
}

// Checked before sending so that a message nobody can take is logged and not counted as delivered.
// Disabled components and those about to be destroyed do not count as receivers.
bool hasMethod(const GameObject& g, const std::string& method) {
    for (const auto& c : g.components())
        if (c && !c->destroyPending() && c->enabled() && c->type().FindMethod(method)) return true;
    return false;
}

}  // namespace

void HostMessages::post(std::string receiver, std::string method, std::optional<std::string> arg) {
    auto& s = queueState();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(HostMessage{std::move(receiver), std::move(method), std::move(arg)});
}

size_t HostMessages::deliver() {
    std::vector<HostMessage> batch;
    {
        auto& s = queueState();
        std::lock_guard lock(s.mutex);
        // Taking the whole queue lets handlers run without the lock. A handler may therefore post
        // again without deadlock, and its message waits for the next deliver.
        batch.swap(s.queue);
    }
    size_t delivered = 0;
    for (const auto& m : batch) {
        // Looked up for each message, since an earlier handler may have created or destroyed the
        // receiver.
        GameObject* g = GameObject::Find(m.receiver);
        if (!g || !hasMethod(*g, m.method)) {
            Log::warn(kHostMessagesTag,
                      "message \"" + m.method + "\" to \"" + m.receiver + "\" reached no receiver; dropped");
            continue;
        }
        g->SendMessage(m.method, m.arg ? MessageArg(*m.arg) : MessageArg{});
        ++delivered;
    }
    return delivered;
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

}  // namespace eng
