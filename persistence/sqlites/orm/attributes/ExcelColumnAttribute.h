#pragma once
// A spreadsheet column index on a member; nothing reads it.
#include <cstdint>

#include "engine/TypeRegistry.h"

namespace Qv::Datas::Sqlites::Orm::Attributes {

class ExcelColumnAttribute : public eng::Annotation {
public:
    ExcelColumnAttribute() = default;
    explicit ExcelColumnAttribute(int32_t index) : Index(index) {}

    int32_t Index = 0;
};

}  // namespace Qv::Datas::Sqlites::Orm::Attributes
