#pragma once
// A row of a query result seen by column name. Holds references to the result's
// column list and to the row; the result must outlive the holder.
#include <string>
#include <vector>

#include "persistence/sqlites/orm/ValueHolder.h"

namespace Qv::Datas::Sqlites::Orm {

class QvSqlValueHolder : public ValueHolder {
public:
    QvSqlValueHolder(const std::vector<std::string>& col, const QvSqlite::Row& row) : col(col), row(row) {}

    // Exact, case-sensitive names; of two columns of one name, the later one.
    const QvSqlite::Cell& GetValue(const std::string& columnName) const override;

private:
    const std::vector<std::string>& col;
    const QvSqlite::Row& row;
};

}  // namespace Qv::Datas::Sqlites::Orm
