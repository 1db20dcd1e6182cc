#pragma once
// The conversions of each column kind, shared by the field and the property
// mappings.
//
// Reading a cell into a member:
//   text     a text unchanged, a number as its decimal text, NULL as "", a blob's bytes
//   numbers  integer and real cells convert (a real to an integer rounds half to even;
//            out of the member's range is a failure), a text is parsed as a number
//            ('.' decimal point), NULL gives 0
//   bool     NULL false, a number true when not 0, a text True or False in any case
//   enum     a member name (exact case) or a number; NULL is a failure
//   dates, spans  their fixed text forms (ColumnText); NULL is a failure
//   parser   a text or NULL, handed to FromString
//   blob     a blob, a text's bytes, NULL as no bytes
// Failures are exceptions; the mappings decide who sees them.
#include <string>

#include "engine/TypeRegistry.h"
#include "persistence/sqlites/orm/ColumnKind.h"
#include "persistence/sqlites/qvsqlite/QvQueryResult.h"

namespace Qv::Datas::Sqlites::Orm {

class ColumnCodec {
public:
    ColumnCodec() = delete;

    static ColumnKind KindOf(const eng::FieldInfo& member);
    static std::string SqlType(ColumnKind kind);
    static QvSqlite::Cell ToCell(ColumnKind kind, const eng::FieldInfo& member, const eng::ObjectView& obj);
    static std::string ToLiteral(ColumnKind kind, const eng::FieldInfo& member, const eng::ObjectView& obj);
    static void FromCell(ColumnKind kind, const eng::FieldInfo& member, const eng::ObjectView& obj, const QvSqlite::Cell& cell);
};

}  // namespace Qv::Datas::Sqlites::Orm
