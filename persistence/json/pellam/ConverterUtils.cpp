/*
 * Tells what kind of value a type is from the shape its JsonValueType entry carries, so a type
 * that has not joined that table counts as neither list, dictionary nor primitive. An empty
 * std::any matches nothing.
 */
#include "persistence/json/pellam/ConverterUtils.h"

#include <stdexcept>

#include "persistence/json/pellam/JsonValueType.h"

using JsonPellam::JsonValueType;
using JsonPellam::ValueShape;

bool ConverterUtils::IsList(const std::any& source) { return source.has_value() && IsList(std::type_index(source.type())); }

bool ConverterUtils::IsList(std::type_index type) {
    // Tested by hand because std::any itself has no JSON form, so a vector of it cannot have a
    // table entry.
    if (type == typeid(std::vector<std::any>)) return true;
    const JsonValueType* t = JsonValueType::Find(type);
    return t && t->shape == ValueShape::List;
}

bool ConverterUtils::IsDictionary(const std::any& source) {
    return source.has_value() && IsDictionary(std::type_index(source.type()));
}

bool ConverterUtils::IsDictionary(std::type_index type) {
    const JsonValueType* t = JsonValueType::Find(type);
    return t && t->shape == ValueShape::Dictionary;
}

bool ConverterUtils::IsPrimitiveType(const std::any& value) {
    if (!value.has_value()) return false;
    const JsonValueType* t = JsonValueType::Find(value.type());
    return t && (t->shape == ValueShape::Primitive || t->shape == ValueShape::Text);
}

std::any ConverterUtils::ConvertList(std::vector<std::any> value, std::type_index type) {
    if (type == typeid(std::vector<std::any>)) return value;
    const JsonValueType* t = JsonValueType::Find(type);
    if (!t || t->shape != ValueShape::List) throw std::invalid_argument("ConvertList: " + std::string(type.name()) + " is no list type");
    // Elements must already have the exact type: an int64_t offered to a std::vector<int> throws
    // instead of being narrowed.
    return t->fromElements(std::move(value));
}
