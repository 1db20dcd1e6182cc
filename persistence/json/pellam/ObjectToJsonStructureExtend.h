#pragma once
// Objects to JSON structures.
//
// A list becomes an array of its elements' translations, a dictionary an object
// (keys must be texts; the dictionary's own order), a primitive or text itself, a
// date its text, and a registered record an object with one key per public
// instance property, own first, then each base's, in declaration order. Property
// values are translated the same way, so records nest.
#include <any>
#include <memory>
#include <type_traits>

#include "engine/TypeRegistry.h"
#include "persistence/json/pellam/ArgumentNullError.h"
#include "persistence/json/pellam/JsonValueType.h"

namespace JsonPellam {

class ObjectToJsonStructureExtend {
public:
    ObjectToJsonStructureExtend() = delete;

    // ArgumentNullError ("source") for a null pointer or an empty std::any.
    template <typename T>
    static Json FromObjectToJsonStructure(const T& source) {
        if constexpr (std::is_pointer_v<T> || eng::detail::IsSharedPtr<T>::value || eng::detail::IsRef<T>::value) {
            if (!source) Null();
            return FromObjectToJsonStructure(*source);
        } else if constexpr (std::is_same_v<T, std::any>) {
            return FromAny(source);
        } else if constexpr (std::is_class_v<T> && eng::HasStaticType<T>) {
            // Straight from the object: engine objects and other records that cannot be copied.
            return detail::RecordToStructure(eng::ObjectView::Of(&source), eng::CppTypeName(typeid(T)));
        } else {
            return JsonValueType::Of<T>().toStructure(std::any(source), eng::CppTypeName(typeid(T)));
        }
    }

    // A value of a type the mapping knows, or a registered record held by value,
    // pointer or shared pointer.
    static Json FromAny(const std::any& source);

private:
    [[noreturn]] static void Null();
};

}  // namespace JsonPellam
