#pragma once
// What the mapper needs of a record type beyond the field registry: how to make,
// copy and compare records. Of<T>() describes a registered T; OfInfo describes a
// type known only at run time (no copy, no equality).
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include "engine/TypeRegistry.h"

namespace Qv::Datas::Sqlites::Orm {

struct RecordType {
    const eng::TypeInfo* info = nullptr;
    std::type_index id = typeid(void);
    // A new default-made record; null when the type has no parameterless constructor.
    std::function<std::shared_ptr<void>()> make;
    std::function<std::shared_ptr<void>(const void*)> copy;
    // The type's own operator==; null when it has none.
    std::function<bool(const void*, const void*)> equals;
    // A record (the address of a T) seen as its run-time type.
    std::function<eng::ObjectView(const void*)> view;

    const eng::TypeInfo& TypeOf(const void* record) const { return record ? *view(record).type : *info; }

    template <typename T>
    static const RecordType& Of() {
        static const RecordType r = [] {
            RecordType t;
            t.info = eng::detail::TypeOf<T>();
            if (!t.info) throw std::invalid_argument(eng::CppTypeName(typeid(T)) + " is not a registered record type");
            t.id = typeid(T);
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                t.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
            if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
                t.copy = [](const void* p) { return std::static_pointer_cast<void>(std::make_shared<T>(*static_cast<const T*>(p))); };
            if constexpr (std::equality_comparable<T>)
                t.equals = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
            t.view = [](const void* p) {
                eng::ObjectView v = eng::ObjectView::Of(static_cast<const T*>(p));
                if (!v) throw std::invalid_argument(eng::CppTypeName(typeid(T)) + " is not a registered record type");
                return v;
            };
            return t;
        }();
        return r;
    }

    static RecordType OfInfo(const eng::TypeInfo& type) {
        RecordType t;
        t.info = &type;
        t.id = type.cppType;
        if (type.construct) t.make = type.construct;
        t.view = [&type](const void* p) { return eng::ObjectView{const_cast<void*>(p), &type}; };
        return t;
    }
};

}  // namespace Qv::Datas::Sqlites::Orm
