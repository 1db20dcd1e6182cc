#pragma once
// How a record type describes its table, read from the field registry and the
// type's annotations:
//
//   struct Score {
//       ENG_STRUCT(Score)
//       std::string player;
//       int points = 0;
//   };
//   ENG_REGISTER(Score) {
//       ENG_ANNOTATE(TableAttribute("scores"));   // else the table is "Score"
//       ENG_FIELD(player).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
//       ENG_FIELD(points);
//   }
//
// The members of a record are its instance fields, then its instance properties,
// public and non-public, in declaration order (Qv::Cs::ClassHelper). Every member
// is a column except one whose ColumnAttribute sets Ignore and an unannotated field
// of a callback type (std::function, Qv::Cs::Delegates::Delegate,
// Qv::Events::Callbacks). The key is the first annotated member, not ignored,
// with IsPrimaryKey set or a condition holding "primary key" in any case.
//
// The forms taking a record look at the record's run-time type; the <T> forms at
// T's. The annotation lookups are cached under a lock; the rest is computed anew.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "persistence/sqlites/orm/attributes/TableAttribute.h"
#include "persistence/sqlites/qvsqlite/QvQueryResult.h"

namespace Qv::Datas::Sqlites::Orm {

class ClassParser {
public:
    ClassParser() = delete;

    static const Attributes::TableAttribute* GetTableAttribute(const eng::TypeInfo& type);
    static const Attributes::ColumnAttribute* GetColumnAttribute(const eng::MemberInfo& member);
    // Any annotation kind; not cached.
    template <typename A>
    static const A* GetAttribute(const eng::MemberInfo& member) {
        return member.GetAnnotation<A>();
    }

    // The annotation's Name when set, else the member's name.
    static std::string GetColumnName(const eng::FieldInfo& member);
    static std::string GetTableName(const eng::TypeInfo& type);

    // The key member, or null.
    static const eng::FieldInfo* GetPrimaryKeyMember(const eng::TypeInfo& type);
    static std::optional<std::string> GetPrimaryKey(const eng::TypeInfo& type);
    // The key's Condition as written (possibly empty).
    static std::optional<std::string> GetPrimaryKeyCondition(const eng::TypeInfo& type);
    // The key's value as an SQL literal, and as the value to bind.
    static std::optional<std::string> GetPrimaryKeyValue(const eng::ObjectView& record);
    static std::optional<QvSqlite::Cell> GetPrimaryKeyCell(const eng::ObjectView& record);

    // A condition holding "primary key", in any case.
    static bool IsPrimaryKey(const std::string& condition);
    // A condition holding the word "autoincreament" (spelt so), in any case: inserts
    // leave such a key out. SQLite's own AUTOINCREMENT keyword does not count.
    static bool IsAutoIncreament(const std::string& condition);
    static bool IsAutoIncreament(const eng::TypeInfo& type);

    // Instance fields, then instance properties.
    static std::vector<const eng::FieldInfo*> Members(const eng::TypeInfo& type);
    // The members that are columns; without the key member unless withPrimaryKey.
    static std::vector<const eng::FieldInfo*> Columns(const eng::TypeInfo& type, bool withPrimaryKey);
    static bool IsDelegateField(const eng::FieldInfo& member);

    // Lists that line up entry by entry for one type and one withPrimaryKey.
    static std::vector<std::string> GetColumnNames(const eng::TypeInfo& type, bool withPrimaryKey = true);
    static std::vector<std::string> GetColumnTypes(const eng::TypeInfo& type, bool withPrimaryKey = true);
    // "" for an unannotated member; the Condition, or "PRIMARY KEY" when it is empty,
    // for an IsPrimaryKey member; the Condition as written for any other.
    static std::vector<std::string> GetColumnConditions(const eng::TypeInfo& type, bool withPrimaryKey = true);
    static std::vector<std::string> GetColumnValues(const eng::ObjectView& record, bool withPrimaryKey);
    static std::vector<QvSqlite::Cell> GetColumnCells(const eng::ObjectView& record, bool withPrimaryKey);

    // The registered type of T, and the run-time type of a record.
    template <typename T>
    static const eng::TypeInfo& TypeOf() {
        const eng::TypeInfo* t = eng::detail::TypeOf<std::remove_cv_t<T>>();
        if (!t) throw std::invalid_argument(eng::CppTypeName(typeid(T)) + " is not a registered record type");
        return *t;
    }
    template <typename T>
    static eng::ObjectView View(const T& record) {
        eng::ObjectView v = eng::ObjectView::Of(&record);
        if (!v) throw std::invalid_argument(eng::CppTypeName(typeid(T)) + " is not a registered record type");
        return v;
    }

    template <typename T>
    static const Attributes::TableAttribute* GetTableAttribute() { return GetTableAttribute(TypeOf<T>()); }
    template <typename T>
    static std::string GetTableName() { return GetTableName(TypeOf<T>()); }
    template <typename T>
    static std::string GetTableName(const T& t) { return GetTableName(*View(t).type); }
    template <typename T>
    static std::optional<std::string> GetPrimaryKey() { return GetPrimaryKey(TypeOf<T>()); }
    template <typename T>
    static std::optional<std::string> GetPrimaryKey(const T& t) { return GetPrimaryKey(*View(t).type); }
    template <typename T>
    static std::optional<std::string> GetPrimaryKeyCondition() { return GetPrimaryKeyCondition(TypeOf<T>()); }
    template <typename T>
    static std::optional<std::string> GetPrimaryKeyCondition(const T& t) { return GetPrimaryKeyCondition(*View(t).type); }
    template <typename T>
    static std::optional<std::string> GetPrimaryKeyValue(const T& t) { return GetPrimaryKeyValue(View(t)); }
    template <typename T>
    static bool IsAutoIncreament() { return IsAutoIncreament(TypeOf<T>()); }
    template <typename T>
    static bool IsAutoIncreament(const T& t) { return IsAutoIncreament(*View(t).type); }
    template <typename T>
    static std::vector<std::string> GetColumnNames() { return GetColumnNames(TypeOf<T>(), true); }
    template <typename T>
    static std::vector<std::string> GetColumnNames(const T& t, bool withPrimaryKey) { return GetColumnNames(*View(t).type, withPrimaryKey); }
    template <typename T>
    static std::vector<std::string> GetColumnTypes() { return GetColumnTypes(TypeOf<T>(), true); }
    template <typename T>
    static std::vector<std::string> GetColumnTypes(const T& t, bool withPrimaryKey) { return GetColumnTypes(*View(t).type, withPrimaryKey); }
    template <typename T>
    static std::vector<std::string> GetColumnConditions() { return GetColumnConditions(TypeOf<T>(), true); }
    template <typename T>
    static std::vector<std::string> GetColumnConditions(const T& t, bool withPrimaryKey) {
        return GetColumnConditions(*View(t).type, withPrimaryKey);
    }
    template <typename T>
    static std::vector<std::string> GetColumnValues(const T& t, bool withPrimaryKey) { return GetColumnValues(View(t), withPrimaryKey); }
};

}  // namespace Qv::Datas::Sqlites::Orm
