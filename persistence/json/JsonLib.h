#pragma once
// The framework's serialisation facade. Despite the names no JSON is involved: the
// one implementation, SysJsonLib, runs the binary object serialiser and carries
// the payload's bytes unchanged in a std::string.
#include <any>
#include <string>
#include <typeinfo>

namespace Qv::Datas::Json {

class JsonLib {
public:
    virtual ~JsonLib() = default;

    // The object held by text, as a T; SerializationError when text holds another
    // type (nothing is built then) or no serialised object.
    template <typename T>
    T JsonToObject(const std::string& json) {
        return std::any_cast<T>(JsonToObject(json, typeid(T)));
    }
    // The same as a std::any holding a type.
    virtual std::any JsonToObject(const std::string& json, const std::type_info& type) = 0;

    // SerializationError when T is not marked serialisable.
    template <typename T>
    std::string ObjectToJson(const T& t) {
        return ObjectToJson(static_cast<const void*>(&t), typeid(T));
    }
    virtual std::string ObjectToJson(const void* t, const std::type_info& type) = 0;
};

}  // namespace Qv::Datas::Json
