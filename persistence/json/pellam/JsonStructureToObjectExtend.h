#pragma once
// JSON structures to typed objects.
//
// Towards a list type: the array's elements, each translated towards the element
// type, in a new list of that type. Towards a dictionary type: a new dictionary
// with each key's value translated towards the value type, in the object's key
// order. A primitive or text JSON value is taken as the reader gives it (int64_t,
// double, std::string, bool). Otherwise a new instance of the target record: each
// public instance property whose name is a key (exact case) gets that key's value,
// translated towards the property's type and converted (ValueConversion); keys
// without a property are ignored, and a property whose key is absent keeps the
// value the record's constructor gave it. A record held by value in a property is
// filled in place the same way.
//
// The typed result must be a T: a primitive JSON value asked for as another type
// (a JSON integer as an int, say: the reader gives int64_t) is NotSupportedError
// "Not Supported +" and T's name. Bad values throw eng::DataError naming the path
// and the value.
#include <any>
#include <type_traits>

#include "persistence/json/pellam/ArgumentNullError.h"
#include "persistence/json/pellam/ConverterUtils.h"
#include "persistence/json/pellam/JsonValueType.h"
#include "persistence/json/pellam/NotSupportedError.h"

namespace JsonPellam {

class JsonStructureToObjectExtend {
public:
    JsonStructureToObjectExtend() = delete;

    // ArgumentNullError ("source") for a JSON null or a discarded parse.
    template <typename T>
    static T FromJsonStructureToObject(const Json& source) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "targets are made without arguments");
        if (source.is_null() || source.is_discarded()) throw ArgumentNullError("source", "The source object is null.");
        const JsonValueType& target = JsonValueType::Of<T>();
        std::any result = Translate(source, target, target.name);
        if (!ConverterUtils::IsOfType<T>(result)) throw NotSupportedError("Not Supported +" + target.name);
        return std::any_cast<T>(std::move(result));
    }

    // One value towards the target type, as above (a std::any of the target type
    // except for primitive JSON values).
    static std::any Translate(const Json& v, const JsonValueType& target, const std::string& where);
};

}  // namespace JsonPellam
