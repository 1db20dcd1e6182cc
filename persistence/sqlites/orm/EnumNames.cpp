/*
 * Keeps one process-wide table from enumeration type to member names, which Register fills through
 * Add and Find searches. NameOf and ValueOf then scan the pairs in registration order, so the
 * first match wins.
 */
#include "persistence/sqlites/orm/EnumNames.h"

#include <map>
#include <memory>
#include <mutex>

namespace Qv::Datas::Sqlites::Orm {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::type_index, std::unique_ptr<EnumNames>> byType;
};

Table& table() {
    // Built at first use, so a static initialiser in another source file can register before this
    // file's own statics are set up.
    static Table t;
    return t;
}

}  // namespace

void EnumNames::Add(std::type_index type, EnumNames names) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // Registering a type again destroys its old names, and pointers that Find returned for them
    // dangle. Adding other types moves nothing.
    t.byType[type] = std::make_unique<EnumNames>(std::move(names));
}

const EnumNames* EnumNames::Find(std::type_index type) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.get();
}

std::optional<std::string> EnumNames::NameOf(int64_t value) const {
    for (const auto& [v, n] : members_)
        if (v == value) return n;
    return std::nullopt;
}

std::optional<int64_t> EnumNames::ValueOf(std::string_view name) const {
    for (const auto& [v, n] : members_)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace Qv::Datas::Sqlites::Orm
