#pragma once
// Slot plus generation: a handle to something a PhysicsWorld owns. A handle whose
// slot was freed (and maybe reused) no longer matches the slot's generation, so the
// world reads it as none instead of reaching the new occupant.
#include <cstdint>

namespace eng {

template <typename Tag>
struct PhysicsHandle {
    static constexpr uint32_t kNone = 0xffffffffu;

    uint32_t index = kNone;
    uint32_t generation = 0;

    bool valid() const { return index != kNone; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
    friend auto operator<=>(const PhysicsHandle& a, const PhysicsHandle& b) {
        if (a.index != b.index) return a.index <=> b.index;
        return a.generation <=> b.generation;
    }
};

struct BodyTag;
struct ColliderTag;
struct JointTag;
using BodyId = PhysicsHandle<BodyTag>;
using ColliderId = PhysicsHandle<ColliderTag>;
using JointId = PhysicsHandle<JointTag>;

}  // namespace eng
