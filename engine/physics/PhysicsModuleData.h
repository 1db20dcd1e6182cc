#pragma once
// What the physics module keeps per world; shared by its topic files only.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

struct PhysicsModule::WorldData {
    Scene* scene = nullptr;
    std::unique_ptr<PhysicsWorld> world;
    bool dead = false;  // its scene is gone
    // Indexed by the world's slot numbers, so a contact finds its component at once.
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Joint>> joints;  // in order of enabling
    // ChangeClock::Now() when bodies and colliders were last brought up to date
    // with their objects: the same reading again means they still are.
    uint64_t syncedAt = ~uint64_t{0};
    std::vector<Ref<Joint>> jointWalk;  // a copy of joints for each pass, kept to save allocations

    Collider* collider(ColliderId id) const {
        if (!world->alive(id) || id.index >= colliders.size()) return nullptr;
        return colliders[id.index].get();
    }
    Rigidbody* body(BodyId id) const {
        if (!world->alive(id) || id.index >= bodies.size()) return nullptr;
        return bodies[id.index].get();
    }
    template <typename T>
    static void put(std::vector<Ref<T>>& table, uint32_t index, T* value) {
        if (table.size() <= index) table.resize(index + 1);
        table[index] = value;
    }
};

}  // namespace eng
