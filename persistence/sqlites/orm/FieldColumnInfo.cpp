/*
 * Fetches a field's cell by column name and passes it to an assigning function, turning standard
 * exceptions into log lines. SetValue here stores the raw cell, while derived mappings call Read
 * with a conversion of their own.
 */
#include "persistence/sqlites/orm/FieldColumnInfo.h"

#include "framework/Dev.h"
#include "persistence/sqlites/orm/ClassParser.h"

namespace Qv::Datas::Sqlites::Orm {

void FieldColumnInfo::SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const {
    Read(valueHolder, [&](const QvSqlite::Cell& cell) { obj.Set(member_, std::any(cell)); });
}

void FieldColumnInfo::Read(const ValueHolder& valueHolder, const std::function<void(const QvSqlite::Cell&)>& assign) const {
    try {
        std::string column = ClassParser::GetColumnName(member_);
        // A field without a column name is skipped silently.
        if (column.empty()) return;
        assign(valueHolder.GetValue(column));
    } catch (const std::exception& e) {
        Dev::Log::E(member_.name + ": " + e.what());
    }
}

}  // namespace Qv::Datas::Sqlites::Orm
