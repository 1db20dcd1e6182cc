/*
 * Looks up a row's cell by scanning the whole column list, so the last match wins; an unmatched
 * name or a row too short throws.
 */
#include "persistence/sqlites/orm/QvSqlValueHolder.h"

#include <stdexcept>

namespace Qv::Datas::Sqlites::Orm {

const QvSqlite::Cell& QvSqlValueHolder::GetValue(const std::string& columnName) const {
    size_t found = col.size();
    for (size_t i = 0; i < col.size(); ++i)
        if (col[i] == columnName) found = i;
    if (found == col.size() || found >= row.size()) throw std::out_of_range("no column named \"" + columnName + "\" in the result");
    return row[found];
}

}  // namespace Qv::Datas::Sqlites::Orm
