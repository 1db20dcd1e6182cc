#pragma once
// Makes its cache on the first Get and keeps it. No lock: callers racing on the first
// Get may each make a cache (they give the same answers); one of them is kept.
#include <atomic>
#include <memory>

namespace Qv::Cs::Reflections {

template <typename TCache>
class AbsCacheFactory {
public:
    virtual ~AbsCacheFactory() = default;

    std::shared_ptr<TCache> Get() {
        std::shared_ptr<TCache> c = iCache.load(std::memory_order_acquire);
        if (c) return c;
        std::shared_ptr<TCache> made = Create();
        if (iCache.compare_exchange_strong(c, made, std::memory_order_acq_rel)) return made;
        return c;  // another caller's cache won
    }

protected:
    virtual std::shared_ptr<TCache> Create() = 0;

    std::atomic<std::shared_ptr<TCache>> iCache;
};

}  // namespace Qv::Cs::Reflections
