#pragma once
// Converts one member of a record (a field or a property) between its value and
// SQLite: its column's SQL type, its value as a statement value (bound, or as an
// SQL literal where a text must hold it) and its value read back from a row.
#include <string>

#include "engine/TypeRegistry.h"
#include "persistence/sqlites/orm/ColumnKind.h"
#include "persistence/sqlites/orm/ValueHolder.h"

namespace Qv::Datas::Sqlites::Orm {

class ColumnInfo {
public:
    ColumnInfo(const eng::FieldInfo& member, ColumnKind kind) : member_(member), kind_(kind) {}
    virtual ~ColumnInfo() = default;

    virtual std::string GetColType() const = 0;
    // The value as an SQL literal: 'text' (quotes doubled), a number with '.', 'True'.
    virtual std::string GetStr(const eng::ObjectView& obj) const = 0;
    // The value to bind.
    virtual QvSqlite::Cell GetCell(const eng::ObjectView& obj) const = 0;
    // Reads the member's column from the row and assigns it to the member of obj.
    virtual void SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const = 0;

    const eng::FieldInfo& Member() const { return member_; }
    ColumnKind Kind() const { return kind_; }

protected:
    const eng::FieldInfo& member_;
    ColumnKind kind_;
};

}  // namespace Qv::Datas::Sqlites::Orm
