#pragma once
// Who a bound call calls: the target object and its method. Two listeners made
// from the same object and method compare equal, so one made anew unregisters the
// earlier registration. A plain callable has an identity of its own that nothing
// else shares.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <typeindex>

namespace Qv::Events {

struct CallIdentity {
    const void* target = nullptr;
    std::type_index methodType = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t unique = 0;

    bool operator==(const CallIdentity&) const = default;

    template <typename C, typename M>
    static CallIdentity Of(const C* target, M C::*member) {
        static_assert(sizeof(member) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        CallIdentity id;
        id.target = target;
        id.methodType = typeid(member);
        std::memcpy(id.method.data(), &member, sizeof(member));
        return id;
    }
    template <typename F>
    static CallIdentity OfFunction(F* fn) {
        CallIdentity id;
        id.methodType = typeid(fn);
        static_assert(sizeof(fn) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        std::memcpy(id.method.data(), &fn, sizeof(fn));
        return id;
    }
    static CallIdentity Unique() {
        static std::atomic<uint64_t> next{1};
        CallIdentity id;
        id.unique = next++;
        return id;
    }
};

}  // namespace Qv::Events
