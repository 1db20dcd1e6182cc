#pragma once
// The kinds of value a column mapping converts, chosen by the member's type
// (ColumnInfoFactory).
namespace Qv::Datas::Sqlites::Orm {

enum class ColumnKind {
    Text,      // std::string, and every type no other kind takes (written as its text)
    Short,     // 16-bit integers, and 8-bit ones
    Int,       // 32-bit integers
    Long,      // 64-bit integers
    Double,
    Bool,
    Enum,
    Float,
    DateTime,  // eng::DateTime
    TimeSpan,  // Orm::TimeSpan
    Parser,    // a value type implementing IColumnParser
    Blob,      // std::vector<uint8_t>
};

}  // namespace Qv::Datas::Sqlites::Orm
