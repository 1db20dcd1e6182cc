#pragma once
// On a field or property of a record type: how it maps to its column.
//   ENG_FIELD(session).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
//   ENG_FIELD(cache).Annotate(ColumnAttribute({.Ignore = true}));
//
// Condition is written after the column's SQL type in the table definition as it
// stands: it is the programmer's SQL, never outside input. A condition holding
// "primary key" (any case) makes the member the key, as IsPrimaryKey does; one
// holding "autoincreament" (spelt so) leaves the key out of inserts.
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Datas::Sqlites::Orm::Attributes {

struct ColumnSettings {
    std::string Name;  // empty: the member's own name
    bool IsPrimaryKey = false;
    std::string Condition;
    bool Ignore = false;   // no column
    bool Upgrade = false;  // carried; nothing reads it
};

class ColumnAttribute : public eng::Annotation, public ColumnSettings {
public:
    ColumnAttribute() = default;
    explicit ColumnAttribute(ColumnSettings settings) : ColumnSettings(std::move(settings)) {}
    bool Inherited() const override { return true; }
};

}  // namespace Qv::Datas::Sqlites::Orm::Attributes
