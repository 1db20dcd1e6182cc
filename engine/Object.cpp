#include "engine/Object.h"

#include <vector>

#include "engine/TypeRegistry.h"

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Objects are made and destroyed on the main thread only.
struct SlotTable {
    std::vector<Slot> slots{1};  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never destroyed: objects held by other statics may die after this file's statics.
SlotTable& table() {
    static SlotTable* t = new SlotTable;
    return *t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[slot].object = this;
    id_ = {slot, t.slots[slot].generation};
    ++t.live;
}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[id_.slot];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(id_.slot);
    --t.live;
}

bool Object::Alive(ObjectId id) { return Lookup(id) != nullptr; }

Object* Object::Lookup(ObjectId id) {
    auto& t = table();
    if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace eng
