#pragma once
// Member names of enumerations, for the mapper's stored texts (C++ has no way to
// list an enumeration's members). Register once, next to the enumeration:
//   const bool registered = (EnumNames::Register<Mode>({{Mode::Once, "Once"}, {Mode::Loop, "Loop"}}), true);
// An enumeration without names is stored by its number.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Qv::Datas::Sqlites::Orm {

class EnumNames {
public:
    template <typename E>
    static void Register(std::initializer_list<std::pair<E, const char*>> members) {
        static_assert(std::is_enum_v<E>, "EnumNames holds enumerations");
        EnumNames names;
        for (const auto& [value, name] : members) names.members_.emplace_back(static_cast<int64_t>(value), name);
        Add(typeid(E), std::move(names));
    }
    // Null for an enumeration never registered.
    static const EnumNames* Find(std::type_index type);

    // The first member's name with that value.
    std::optional<std::string> NameOf(int64_t value) const;
    // Exact case.
    std::optional<int64_t> ValueOf(std::string_view name) const;

private:
    static void Add(std::type_index type, EnumNames names);
    std::vector<std::pair<int64_t, std::string>> members_;
};

}  // namespace Qv::Datas::Sqlites::Orm
