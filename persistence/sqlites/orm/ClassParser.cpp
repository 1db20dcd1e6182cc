/*
 * Turns a record type's registered members and annotations into table names, key data and column
 * lists. Members fixes the order, Columns filters it, and the GetColumn... lists walk Columns,
 * which is why their entries line up. Types, literals and cells come from a ColumnInfoFactory
 * object made for the member. Annotation lookups share two process-wide caches, each under its own
 * mutex, so lookups may come from several threads.
 */
#include "persistence/sqlites/orm/ClassParser.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "framework/cs/ClassHelper.h"
#include "persistence/sqlites/orm/ColumnInfoFactory.h"

namespace Qv::Datas::Sqlites::Orm {

using Attributes::ColumnAttribute;
using Attributes::TableAttribute;

namespace {

// Holds borrowed pointers and frees nothing, so the annotations must outlive the cache. A stored
// null is a valid entry: it records that there is no annotation.
template <typename K, typename V>
struct LockedCache {
    std::mutex mutex;
    std::unordered_map<K, const V*> entries;
};

// Built on first call, so a lookup made while other static objects are still being constructed
// finds it ready.
LockedCache<std::string, TableAttribute>& sTableAttrDict() {
    static LockedCache<std::string, TableAttribute> c;
    return c;
}

// Keyed by the member's identity rather than its name, since two record types may both have a
// member called "id".
LockedCache<const void*, ColumnAttribute>& sMemberAttrDict() {
    static LockedCache<const void*, ColumnAttribute> c;
    return c;
}

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which bytes above 127 can be as plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Searching backwards from position 0 tests just the start of the string.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Ignore wins over both ways of marking a key. An unannotated member is never a key, whatever its
// name.
bool IsKeyMember(const eng::FieldInfo& f) {
    const ColumnAttribute* a = ClassParser::GetColumnAttribute(f);
    return a && !a->Ignore && (a->IsPrimaryKey || ClassParser::IsPrimaryKey(a->Condition));
}

}  // namespace

const TableAttribute* ClassParser::GetTableAttribute(const eng::TypeInfo& type) {
    auto& cache = sTableAttrDict();
    std::lock_guard lock(cache.mutex);
    auto it = cache.entries.find(type.name);
    // A hit is judged by the entry, not by the pointer, so a type without an annotation is not
    // searched again.
    if (it != cache.entries.end()) return it->second;
    const TableAttribute* a = eng::MemberInfo(type).GetAnnotation<TableAttribute>();  // may throw; nothing stored then
    cache.entries.emplace(type.name, a);
    return a;
}

const ColumnAttribute* ClassParser::GetColumnAttribute(const eng::MemberInfo& member) {
    auto& cache = sMemberAttrDict();
    // The lock is held during GetAnnotation too. The mutex is not recursive, so that call must not
    // come back here on the same thread.
    std::lock_guard lock(cache.mutex);
    auto it = cache.entries.find(member.identity());
    if (it != cache.entries.end()) return it->second;
    const ColumnAttribute* a = member.GetAnnotation<ColumnAttribute>();
    cache.entries.emplace(member.identity(), a);
    return a;
}

std::string ClassParser::GetColumnName(const eng::FieldInfo& member) {
    const ColumnAttribute* a = GetColumnAttribute(member);
    return a && !a->Name.empty() ? a->Name : member.name;
}

std::string ClassParser::GetTableName(const eng::TypeInfo& type) {
    const TableAttribute* a = GetTableAttribute(type);
    return a && !a->Name.empty() ? a->Name : type.shortName;
}

// Fields come before properties in Members, so a marked field wins over a marked property.
const eng::FieldInfo* ClassParser::GetPrimaryKeyMember(const eng::TypeInfo& type) {
    for (const eng::FieldInfo* f : Members(type))
        if (IsKeyMember(*f)) return f;
    return nullptr;
}

std::optional<std::string> ClassParser::GetPrimaryKey(const eng::TypeInfo& type) {
    const eng::FieldInfo* key = GetPrimaryKeyMember(type);
    if (!key) return std::nullopt;
    return GetColumnName(*key);
}

std::optional<std::string> ClassParser::GetPrimaryKeyCondition(const eng::TypeInfo& type) {
    const eng::FieldInfo* key = GetPrimaryKeyMember(type);
    if (!key) return std::nullopt;
    // The annotation cannot be null here, because IsKeyMember accepted this member on the strength
    // of it.
    return GetColumnAttribute(*key)->Condition;
}

std::optional<std::string> ClassParser::GetPrimaryKeyValue(const eng::ObjectView& record) {
    // The view is tested before its type is read. An empty view and a type without a key both give
    // nullopt.
    const eng::FieldInfo* key = record ? GetPrimaryKeyMember(*record.type) : nullptr;
    if (!key) return std::nullopt;
    return ColumnInfoFactory::newColumnInfo(*key)->GetStr(record);
}

std::optional<QvSqlite::Cell> ClassParser::GetPrimaryKeyCell(const eng::ObjectView& record) {
    const eng::FieldInfo* key = record ? GetPrimaryKeyMember(*record.type) : nullptr;
    if (!key) return std::nullopt;
    return ColumnInfoFactory::newColumnInfo(*key)->GetCell(record);
}

// A plain substring test: "INTEGER Primary Key NOT NULL" matches, but two spaces between the words
// do not.
bool ClassParser::IsPrimaryKey(const std::string& condition) {
    return !condition.empty() && Lower(condition).find("primary key") != std::string::npos;
}

bool ClassParser::IsAutoIncreament(const std::string& condition) {
    // The mapper's own word, spelt so; SQLite's AUTOINCREMENT keyword does not count.
    return !condition.empty() && Lower(condition).find("autoincreament") != std::string::npos;
}

bool ClassParser::IsAutoIncreament(const eng::TypeInfo& type) {
    auto condition = GetPrimaryKeyCondition(type);
    return condition && IsAutoIncreament(*condition);
}

// This order carries through to the column lists, so changing it moves columns in all of them.
std::vector<const eng::FieldInfo*> ClassParser::Members(const eng::TypeInfo& type) {
    std::vector<const eng::FieldInfo*> out = Qv::Cs::ClassHelper::InstanceFields(type);
    for (const eng::FieldInfo* p : Qv::Cs::ClassHelper::InstanceProperties(type)) out.push_back(p);
    return out;
}

// The prefixes end in "<" because the template arguments vary, while Delegate must match whole. A
// property does not count, so an unannotated callback property remains a column.
bool ClassParser::IsDelegateField(const eng::FieldInfo& member) {
    if (member.isProperty) return false;
    const std::string& name = member.typeName;  // the dotted C++ name for such types
    return StartsWith(name, "std.function<") || StartsWith(name, "std.move_only_function<") ||
           name == "Qv.Cs.Delegates.Delegate" || StartsWith(name, "Qv.Events.Callbacks<");
}

std::vector<const eng::FieldInfo*> ClassParser::Columns(const eng::TypeInfo& type, bool withPrimaryKey) {
    std::vector<const eng::FieldInfo*> out;
    for (const eng::FieldInfo* f : Members(type)) {
        const ColumnAttribute* a = GetColumnAttribute(*f);
        if (!a) {
            // The callback test applies just to unannotated fields; an annotation without Ignore
            // makes even a callback field a column.
            if (!IsDelegateField(*f)) out.push_back(f);
            continue;
        }
        if (a->Ignore) continue;
        // This drops each member that qualifies as a key, not just the first one that
        // GetPrimaryKeyMember returns.
        if (!withPrimaryKey && IsKeyMember(*f)) continue;
        out.push_back(f);
    }
    return out;
}

std::vector<std::string> ClassParser::GetColumnNames(const eng::TypeInfo& type, bool withPrimaryKey) {
    std::vector<std::string> out;
    for (const eng::FieldInfo* f : Columns(type, withPrimaryKey)) out.push_back(GetColumnName(*f));
    return out;
}

std::vector<std::string> ClassParser::GetColumnTypes(const eng::TypeInfo& type, bool withPrimaryKey) {
    std::vector<std::string> out;
    for (const eng::FieldInfo* f : Columns(type, withPrimaryKey)) out.push_back(ColumnInfoFactory::newColumnInfo(*f)->GetColType());
    return out;
}

std::vector<std::string> ClassParser::GetColumnConditions(const eng::TypeInfo& type, bool withPrimaryKey) {
    std::vector<std::string> out;
    for (const eng::FieldInfo* f : Columns(type, withPrimaryKey)) {
        const ColumnAttribute* a = GetColumnAttribute(*f);
        // The blank entry keeps this list in step with the names and types.
        if (!a) out.emplace_back();
        else if (a->IsPrimaryKey) out.push_back(a->Condition.empty() ? "PRIMARY KEY" : a->Condition);
        else out.push_back(a->Condition);
    }
    return out;
}

std::vector<std::string> ClassParser::GetColumnValues(const eng::ObjectView& record, bool withPrimaryKey) {
    std::vector<std::string> out;
    // The record's type is read without a test, so the view must hold a record, unlike in
    // GetPrimaryKeyValue.
    for (const eng::FieldInfo* f : Columns(*record.type, withPrimaryKey)) out.push_back(ColumnInfoFactory::newColumnInfo(*f)->GetStr(record));
    return out;
}

std::vector<QvSqlite::Cell> ClassParser::GetColumnCells(const eng::ObjectView& record, bool withPrimaryKey) {
    std::vector<QvSqlite::Cell> out;
    for (const eng::FieldInfo* f : Columns(*record.type, withPrimaryKey)) out.push_back(ColumnInfoFactory::newColumnInfo(*f)->GetCell(record));
    return out;
}

}  // namespace Qv::Datas::Sqlites::Orm
