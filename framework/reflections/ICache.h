/*
 * Lookup interface by key; Get is non-const, so implementations may fill themselves.
 */
#pragma once

namespace Qv::Cs::Reflections {

template <typename TKey, typename TValue>
class ICache {
public:
    virtual ~ICache() = default;
    virtual TValue Get(const TKey& key) = 0;
};

}  // namespace Qv::Cs::Reflections
