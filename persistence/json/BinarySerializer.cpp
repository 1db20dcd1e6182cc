/*
 * Keeps a table of serialisable types and uses it to write and read payloads that name their own
 * type. Serialize finds the Entry by C++ type, while Deserialize finds it by the name read from
 * the payload. A reader/writer lock guards the table. Entries are never removed or replaced, so
 * the pointers from Find stay valid after the lock is released.
 */
#include "persistence/json/BinarySerializer.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace Qv::Datas::Json {

namespace {

constexpr std::string_view kMagic{"QvB\x01", 4};

struct Table {
    std::shared_mutex mutex;
    std::map<std::type_index, std::unique_ptr<BinarySerializer::Entry>> byType;
    // Points into the entries that byType owns.
    std::map<std::string, const BinarySerializer::Entry*> byName;
};

// Made on first use, so registrations running during static initialisation find it ready whatever
// order the source files start in.
Table& table() {
    static Table t;
    return t;
}

// A foreign payload's name, cut for messages.
std::string Shown(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 80)) out += (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) ? '?' : c;
    return s.size() > 80 ? out + "..." : out;
}

}  // namespace

// The first registration of a type wins: a second one is dropped and gets the existing entry back.
const BinarySerializer::Entry& BinarySerializer::Add(Entry e) {
    Table& t = table();
    std::unique_lock lock(t.mutex);
    auto& slot = t.byType[e.type];
    if (!slot) {
        slot = std::make_unique<Entry>(std::move(e));
        t.byName[slot->name] = slot.get();
    }
    return *slot;
}

const BinarySerializer::Entry* BinarySerializer::Find(std::type_index type) {
    Table& t = table();
    std::shared_lock lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.get();
}

const BinarySerializer::Entry* BinarySerializer::Find(const std::string& name) {
    Table& t = table();
    std::shared_lock lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

// The name goes before the object because the reader needs it to choose the matching read
// function.
std::string BinarySerializer::Serialize(const void* object, const std::type_info& type) {
    const Entry* e = Find(std::type_index(type));
    if (!e) throw SerializationError("type " + eng::CppTypeName(type) + " is not marked serialisable");
    std::ostringstream out(std::ios::binary);
    out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
    {
        cereal::BinaryOutputArchive ar(out);
        ar(e->name);
        e->write(ar, object);
    }
    return std::move(out).str();
}

// The checks run from cheap to costly: header, name, registration, expected type. The object is
// built only after all four pass.
std::any BinarySerializer::Deserialize(std::string_view payload, const std::type_info* expected) {
    if (payload.size() < kMagic.size() || payload.substr(0, kMagic.size()) != kMagic)
        throw SerializationError("not a serialised object (" + std::to_string(payload.size()) + " bytes without its header)");
    BoundedBinaryInputArchive ar(payload.data() + kMagic.size(), payload.size() - kMagic.size());
    std::string name;
    try {
        ar(name);
    } catch (const cereal::Exception& x) {
        throw SerializationError(std::string("not a serialised object: ") + x.what());
    }
    const Entry* e = Find(name);
    if (!e) throw SerializationError("refused a payload of \"" + Shown(name) + "\": not a type marked serialisable");
    if (expected && e->type != std::type_index(*expected))
        throw SerializationError("type mismatch: the payload holds " + e->name + ", asked for " + eng::CppTypeName(*expected));
    std::any out;
    try {
        out = e->read(ar);
    } catch (const cereal::Exception& x) {
        throw SerializationError("damaged " + e->name + " payload: " + x.what());
    }
    // Leftover bytes mean that the payload and the type's serialize function disagree, even though
    // each read succeeded.
    if (ar.remaining() != 0)
        throw SerializationError("damaged " + e->name + " payload: " + std::to_string(ar.remaining()) + " bytes after the object");
    return out;
}

}  // namespace Qv::Datas::Json
