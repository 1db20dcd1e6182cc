/*
 * Copies a result cell into a record's member: the member's mapping gives the column name, the row
 * holder gives the cell, and a member without a column name is left untouched.
 */
#include "persistence/sqlites/orm/PropertyColumnInfo.h"

#include "persistence/sqlites/orm/ClassParser.h"

namespace Qv::Datas::Sqlites::Orm {

void PropertyColumnInfo::SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const {
    Read(valueHolder, [&](const QvSqlite::Cell& cell) { obj.Set(member_, std::any(cell)); });
}

void PropertyColumnInfo::Read(const ValueHolder& valueHolder, const std::function<void(const QvSqlite::Cell&)>& assign) const {
    std::string column = ClassParser::GetColumnName(member_);
    if (column.empty()) return;
    assign(valueHolder.GetValue(column));
}

}  // namespace Qv::Datas::Sqlites::Orm
