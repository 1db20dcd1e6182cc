#pragma once
// How values of one C++ type take part in the JSON mapping: their shape and their
// translations to and from a JSON structure (nlohmann's ordered JSON: objects keep
// their key order).
//
// Shapes: primitives (bool, char, the integer and floating types), text, dates
// (written "yyyy-mm-dd hh:mm:ss"), raw JSON, lists (std::vector), dictionaries
// (std::map; only text keys have a JSON form) and records: classes of the field
// registry, whose public instance properties are their JSON keys.
//
// The table knows the primitives, text, dates and raw JSON, with lists and text-
// keyed dictionaries of each, from the start. Other types join on first use of
// Of<T>() (the mapping's typed entry points call it for their T and what T is made
// of); a record held in another record's list or dictionary property is known only
// by its run-time type there, so its .cpp says JSONPELLAM_TYPE(Record).
#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/WallClock.h"
#include "persistence/json/pellam/ValueConversion.h"

namespace JsonPellam {

enum class ValueShape { Primitive, Text, Date, Raw, List, Dictionary, Record };

namespace detail {
template <typename>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using element = E;
};
template <typename>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using key = K;
    using mapped = V;
};
template <typename>
inline constexpr bool kAlwaysFalse = false;

// A registered record's JSON object: its public instance properties, own first,
// then each base's, in declaration order.
Json RecordToStructure(const eng::ObjectView& view, const std::string& where);
// Sets the public properties of the record named by the object's keys; keys it has
// no property for are ignored, properties whose key is absent keep their value.
void FillRecord(const eng::ObjectView& view, const Json& j, const std::string& where);
}  // namespace detail

struct JsonValueType {
    std::type_index type = typeid(void);
    std::string name;  // the C++ type's dotted name
    ValueShape shape = ValueShape::Primitive;
    const JsonValueType* element = nullptr;  // of a list; the value of a dictionary
    bool textKeys = true;                    // dictionaries

    // The value (a std::any holding this type) as a structure.
    std::function<Json(const std::any& value, const std::string& where)> toStructure;
    // A new value of this type from a structure, held in a std::any.
    std::function<std::any(const Json& j, const std::string& where)> fromStructure;
    // Lists: a new list of this type holding the elements, each a std::any of the
    // element type.
    std::function<std::any(std::vector<std::any>&& elements)> fromElements;

    static const JsonValueType* Find(std::type_index t);
    static const JsonValueType& Add(JsonValueType t);

    template <typename T>
    static const JsonValueType& Of();
};

template <typename T>
const JsonValueType& JsonValueType::Of() {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>);
    if (const JsonValueType* known = Find(typeid(T))) return *known;
    JsonValueType t;
    t.type = typeid(T);
    t.name = eng::CppTypeName(typeid(T));
    if constexpr (std::is_same_v<T, bool>) {
        t.toStructure = [](const std::any& v, const std::string&) { return Json(std::any_cast<bool>(v)); };
        t.fromStructure = [](const Json& j, const std::string& w) { return std::any(ValueConversion::ToBool(j, w)); };
    } else if constexpr (std::is_same_v<T, char>) {
        t.toStructure = [](const std::any& v, const std::string&) { return Json(std::string(1, std::any_cast<char>(v))); };
        t.fromStructure = [](const Json& j, const std::string& w) { return std::any(ValueConversion::ToChar(j, w)); };
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        t.toStructure = [](const std::any& v, const std::string&) { return Json(static_cast<int64_t>(std::any_cast<T>(v))); };
        t.fromStructure = [](const Json& j, const std::string& w) {
            return std::any(static_cast<T>(ValueConversion::ToInt64(j, w, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())));
        };
    } else if constexpr (std::is_integral_v<T>) {
        t.toStructure = [](const std::any& v, const std::string&) { return Json(static_cast<uint64_t>(std::any_cast<T>(v))); };
        t.fromStructure = [](const Json& j, const std::string& w) {
            return std::any(static_cast<T>(ValueConversion::ToUInt64(j, w, std::numeric_limits<T>::max())));
        };
    } else if constexpr (std::is_floating_point_v<T>) {
        t.toStructure = [](const std::any& v, const std::string& w) {
            const double d = static_cast<double>(std::any_cast<T>(v));
            if (!std::isfinite(d)) throw eng::DataError(w + " = " + std::to_string(d) + ": JSON has no form for it");
            return Json(d);
        };
        t.fromStructure = [](const Json& j, const std::string& w) { return std::any(static_cast<T>(ValueConversion::ToDouble(j, w))); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.shape = ValueShape::Text;
        t.toStructure = [](const std::any& v, const std::string&) { return Json(std::any_cast<const std::string&>(v)); };
        t.fromStructure = [](const Json& j, const std::string& w) { return std::any(ValueConversion::ToText(j, w)); };
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
        t.shape = ValueShape::Date;
        t.toStructure = [](const std::any& v, const std::string&) { return Json(std::any_cast<const eng::DateTime&>(v).toString()); };
        t.fromStructure = [](const Json& j, const std::string& w) { return std::any(ValueConversion::ToDate(j, w)); };
    } else if constexpr (std::is_same_v<T, Json>) {
        t.shape = ValueShape::Raw;
        t.toStructure = [](const std::any& v, const std::string&) { return std::any_cast<const Json&>(v); };
        t.fromStructure = [](const Json& j, const std::string&) { return std::any(j); };
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::element;
        t.shape = ValueShape::List;
        t.element = &Of<E>();
        t.fromElements = [](std::vector<std::any>&& items) {
            T out;
            out.reserve(items.size());
            for (auto& x : items) out.push_back(std::any_cast<E>(std::move(x)));
            return std::any(std::move(out));
        };
        const JsonValueType* e = t.element;
        t.toStructure = [e](const std::any& v, const std::string& w) {
            const T& list = std::any_cast<const T&>(v);
            Json out = Json::array();
            for (size_t i = 0; i < list.size(); ++i) out.push_back(e->toStructure(std::any(E(list[i])), w + "[" + std::to_string(i) + "]"));
            return out;
        };
        auto make = t.fromElements;
        t.fromStructure = [e, make](const Json& j, const std::string& w) {
            if (j.is_null()) return std::any(T{});
            if (!j.is_array()) ValueConversion::Fail(w, j, "expected an array");
            std::vector<std::any> items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) items.push_back(e->fromStructure(j[i], w + "[" + std::to_string(i) + "]"));
            return make(std::move(items));
        };
    } else if constexpr (detail::IsMap<T>::value) {
        using K = typename detail::IsMap<T>::key;
        using V = typename detail::IsMap<T>::mapped;
        t.shape = ValueShape::Dictionary;
        t.element = &Of<V>();
        t.textKeys = std::is_same_v<K, std::string>;
        const JsonValueType* e = t.element;
        t.toStructure = [e](const std::any& v, const std::string& w) {
            if constexpr (!std::is_same_v<K, std::string>) {
                throw std::invalid_argument(w + ": a dictionary with keys of type " + eng::CppTypeName(typeid(K)) + " has no JSON form (keys must be texts)");
                return Json();
            } else {
                Json out = Json::object();
                for (const auto& [k, x] : std::any_cast<const T&>(v)) out[k] = e->toStructure(std::any(x), w + "." + k);
                return out;
            }
        };
        t.fromStructure = [e](const Json& j, const std::string& w) {
            if constexpr (!std::is_same_v<K, std::string>) {
                throw std::invalid_argument(w + ": a dictionary with keys of type " + eng::CppTypeName(typeid(K)) + " has no JSON form (keys must be texts)");
                return std::any();
            } else {
                T out;
                if (j.is_null()) return std::any(std::move(out));
                if (!j.is_object()) ValueConversion::Fail(w, j, "expected an object");
                for (auto it = j.begin(); it != j.end(); ++it)
                    out.insert_or_assign(it.key(), std::any_cast<V>(e->fromStructure(it.value(), w + "." + it.key())));
                return std::any(std::move(out));
            }
        };
    } else if constexpr (std::is_class_v<T> && eng::HasStaticType<T>) {
        t.shape = ValueShape::Record;
        t.toStructure = [](const std::any& v, const std::string& w) {
            const eng::ObjectView view = eng::ObjectView::FromAny(v);
            if (!view) throw std::invalid_argument(w + ": no record in the value");
            return detail::RecordToStructure(view, w);
        };
        t.fromStructure = [](const Json& j, const std::string& w) {
            if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
                std::any out{T{}};
                if (j.is_null()) return out;
                if (!j.is_object()) ValueConversion::Fail(w, j, "expected an object of " + T::StaticType().name);
                detail::FillRecord(eng::ObjectView::FromAny(out), j, w);
                return out;
            } else {
                throw std::logic_error(w + ": " + T::StaticType().name + " cannot be made without arguments and copied");
                return std::any();
            }
        };
        const JsonValueType& added = Add(std::move(t));
        // Its lists and dictionaries, for properties that hold them.
        if constexpr (std::is_copy_constructible_v<T>) {
            Of<std::vector<T>>();
            Of<std::map<std::string, T>>();
        }
        return added;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no JSON form: use primitives, text, dates, vectors, maps or registered records");
    }
    return Add(std::move(t));
}

}  // namespace JsonPellam

// Makes a record, with its lists and text-keyed dictionaries, known to the mapping
// by its run-time type; at namespace scope in the record's .cpp.
#define JSONPELLAM_TYPE(Type)                                                   \
    namespace {                                                                 \
    [[maybe_unused]] const ::JsonPellam::JsonValueType& ENG_CONCAT(             \
        jsonpellam_type_, __LINE__) = ::JsonPellam::JsonValueType::Of<Type>();  \
    }
