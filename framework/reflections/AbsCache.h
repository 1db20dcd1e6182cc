#pragma once
// A table filled on demand: a hit is one read under a shared lock; a miss takes the
// cache's own lock, looks again and stores what Create gives, none included, so an
// absent key stays absent. When Create throws nothing is stored and the error goes to
// the caller. Create runs under the lock: a slow Create delays other misses on this
// cache, never its hits.
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "framework/reflections/ICache.h"

namespace Qv::Cs::Reflections {

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class AbsCache : public ICache<TKey, TValue> {
public:
    TValue Get(const TKey& key) override {
        {
            std::shared_lock read(mutex_);
            auto it = cache.find(key);
            if (it != cache.end()) return it->second;
        }
        std::unique_lock write(mutex_);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        TValue value = Create(key);
        cache.emplace(key, value);
        return value;
    }

protected:
    virtual TValue Create(const TKey& key) = 0;

    // Derived constructors may fill it before the cache is shared.
    std::unordered_map<TKey, TValue, Hash> cache;

private:
    std::shared_mutex mutex_;
};

}  // namespace Qv::Cs::Reflections
