#pragma once
// The binary object serialiser behind the serialisation facade, on cereal.
//
// A type takes part only when it is marked serialisable: it has a cereal
// serialize (or save/load) function and its .cpp says QV_SERIALIZABLE(Type) at
// namespace scope. A payload names the type it holds, and only marked types are
// ever built from one; reading checks the name against the type asked for.
//
// Payload: "QvB" and a format byte, then cereal's binary form of the type's full
// name and of the object. It is for this process and its peers on the same
// machine kind (native byte order); nothing stores or sends it.
#include <any>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cereal/types/map.hpp>

#include "engine/TypeRegistry.h"
#include "persistence/json/BoundedBinaryInputArchive.h"
#include "persistence/json/DateTimeArchive.h"
#include "persistence/json/SerializationError.h"

namespace Qv::Datas::Json {

class BinarySerializer {
public:
    struct Entry {
        std::string name;  // full dotted name, as written in payloads
        std::type_index type = typeid(void);
        std::function<void(cereal::BinaryOutputArchive&, const void*)> write;
        std::function<std::any(BoundedBinaryInputArchive&)> read;
    };

    template <typename T>
    static const Entry& Register() {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "serialisable types are made without arguments and copied out");
        Entry e;
        e.name = eng::CppTypeName(typeid(T));
        e.type = typeid(T);
        e.write = [](cereal::BinaryOutputArchive& ar, const void* p) { ar(*static_cast<const T*>(p)); };
        e.read = [](BoundedBinaryInputArchive& ar) {
            std::any out{T{}};
            ar(*std::any_cast<T>(&out));
            return out;
        };
        return Add(std::move(e));
    }

    static const Entry* Find(std::type_index type);
    static const Entry* Find(const std::string& name);

    // The payload of object (of type). SerializationError when type is not marked.
    static std::string Serialize(const void* object, const std::type_info& type);
    // The object of a payload, as a std::any of its type. When expected is given,
    // a payload of another type is refused before anything is built.
    static std::any Deserialize(std::string_view payload, const std::type_info* expected = nullptr);

private:
    static const Entry& Add(Entry e);
};

}  // namespace Qv::Datas::Json

// Marks Type serialisable; at namespace scope in its .cpp.
#define QV_SERIALIZABLE(Type)                                                              \
    namespace {                                                                            \
    [[maybe_unused]] const ::Qv::Datas::Json::BinarySerializer::Entry& ENG_CONCAT(         \
        qv_serializable_, __LINE__) = ::Qv::Datas::Json::BinarySerializer::Register<Type>(); \
    }
