#pragma once
// A mapping of a property. Failures while reading go to the caller, which ends the
// whole read.
#include <functional>

#include "persistence/sqlites/orm/ColumnInfo.h"

namespace Qv::Datas::Sqlites::Orm {

class PropertyColumnInfo : public ColumnInfo {
public:
    using ColumnInfo::ColumnInfo;
    // Assigns the row's cell as it is.
    void SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const override;

protected:
    void Read(const ValueHolder& valueHolder, const std::function<void(const QvSqlite::Cell&)>& assign) const;
};

}  // namespace Qv::Datas::Sqlites::Orm
