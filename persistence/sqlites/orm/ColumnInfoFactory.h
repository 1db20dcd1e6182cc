#pragma once
// Chooses a member's mapping by its type, in this order: text, 16-, 32-, 64-bit
// integer, double, bool, enumeration, float, date and time, time span, a value type
// implementing IColumnParser, bytes (std::vector<uint8_t>), the other integer types
// (by width); anything else maps as text. Field mappings are made once per field
// and kept; property mappings are made anew on every call.
#include <memory>

#include "persistence/sqlites/orm/ColumnInfo.h"

namespace Qv::Datas::Sqlites::Orm {

class ColumnInfoFactory {
public:
    ColumnInfoFactory() = delete;

    // A field or a property, by member.isProperty.
    static std::shared_ptr<const ColumnInfo> newColumnInfo(const eng::FieldInfo& member);
};

}  // namespace Qv::Datas::Sqlites::Orm
