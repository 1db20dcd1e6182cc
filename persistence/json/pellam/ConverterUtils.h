#pragma once
// Type tests of the JSON mapping, by the mapping's value table (JsonValueType).
#include <any>
#include <typeindex>
#include <vector>

class ConverterUtils {
public:
    ConverterUtils() = delete;

    // Lists: std::vector of a known element type, and the mapping's plain list of
    // values (std::vector<std::any>).
    static bool IsList(const std::any& source);
    static bool IsList(std::type_index type);
    // std::map of a known value type.
    static bool IsDictionary(const std::any& source);
    static bool IsDictionary(std::type_index type);
    // bool, char, the integer and floating types, and text.
    static bool IsPrimitiveType(const std::any& value);
    template <typename T>
    static bool IsOfType(const std::any& value) {
        return value.has_value() && value.type() == typeid(T);
    }
    // A new list of type type holding the elements of value in order (each a
    // std::any of the element type). std::invalid_argument when type is no list
    // type; std::bad_any_cast when an element is of another type.
    static std::any ConvertList(std::vector<std::any> value, std::type_index type);
};
