#pragma once
// A mapping of a field. Reading never throws: a missing column, a cell that does
// not convert or an assignment the field refuses is logged with Dev::Log::E, and
// the field keeps its value.
#include <functional>

#include "persistence/sqlites/orm/ColumnInfo.h"

namespace Qv::Datas::Sqlites::Orm {

class FieldColumnInfo : public ColumnInfo {
public:
    using ColumnInfo::ColumnInfo;
    // Assigns the row's cell as it is.
    void SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const override;

protected:
    // Finds the member's column in the row and hands its cell to assign, catching
    // and logging any failure.
    void Read(const ValueHolder& valueHolder, const std::function<void(const QvSqlite::Cell&)>& assign) const;
};

}  // namespace Qv::Datas::Sqlites::Orm
