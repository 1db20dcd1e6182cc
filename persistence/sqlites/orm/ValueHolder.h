#pragma once
// The cells of one result row, by column name.
#include <string>

#include "persistence/sqlites/qvsqlite/QvQueryResult.h"

namespace Qv::Datas::Sqlites::Orm {

class ValueHolder {
public:
    virtual ~ValueHolder() = default;
    // std::out_of_range when no column bears the name.
    virtual const QvSqlite::Cell& GetValue(const std::string& columnName) const = 0;
};

}  // namespace Qv::Datas::Sqlites::Orm
