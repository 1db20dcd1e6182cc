/*
 * Binds a ColumnKind at compile time to the shared functions of ColumnCodec, so one template for
 * fields and one for properties cover the kinds. Values leave a record through ToCell or
 * ToLiteral. They come back through Read of the base class, which fetches the cell and hands it to
 * a lambda calling FromCell. The codec thus decides how a value converts, and the base class what
 * becomes of a failure.
 */
#pragma once
// The mappings of each kind, for fields and for properties. All share the
// conversions of ColumnCodec; a float property also logs "FieldInfo:" and its name
// at every read.
#include "framework/Dev.h"
#include "persistence/sqlites/orm/ColumnCodec.h"
#include "persistence/sqlites/orm/FieldColumnInfo.h"
#include "persistence/sqlites/orm/PropertyColumnInfo.h"

namespace Qv::Datas::Sqlites::Orm {

// K goes both to the base constructor and to each codec call, so Kind() agrees with the
// conversions in use.
template <ColumnKind K>
class FieldColumn final : public FieldColumnInfo {
public:
    explicit FieldColumn(const eng::FieldInfo& field) : FieldColumnInfo(field, K) {}
    std::string GetColType() const override { return ColumnCodec::SqlType(K); }
    std::string GetStr(const eng::ObjectView& obj) const override { return ColumnCodec::ToLiteral(K, member_, obj); }
    QvSqlite::Cell GetCell(const eng::ObjectView& obj) const override { return ColumnCodec::ToCell(K, member_, obj); }
    void SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const override {
        // The lambda may capture by reference because Read calls it before returning and does not
        // keep it. FromCell runs inside Read's try block: a cell that does not convert, such as
        // NULL for an enum, ends as a log line and SetValue returns normally.
        Read(valueHolder, [&](const QvSqlite::Cell& cell) { ColumnCodec::FromCell(K, member_, obj, cell); });
    }
};

// Differs from FieldColumn in its base class, whose Read takes the place of the field version, and
// in the logging of float reads. A change to the conversions belongs in ColumnCodec, where both
// templates pick it up.
template <ColumnKind K>
class PropertyColumn final : public PropertyColumnInfo {
public:
    explicit PropertyColumn(const eng::FieldInfo& property) : PropertyColumnInfo(property, K) {}
    std::string GetColType() const override { return ColumnCodec::SqlType(K); }
    std::string GetStr(const eng::ObjectView& obj) const override { return ColumnCodec::ToLiteral(K, member_, obj); }
    QvSqlite::Cell GetCell(const eng::ObjectView& obj) const override { return ColumnCodec::ToCell(K, member_, obj); }
    void SetValue(const eng::ObjectView& obj, const ValueHolder& valueHolder) const override {
        // Decided at compile time, so the other kinds carry no test. The line is logged before
        // Read runs, whether or not the read then succeeds.
        if constexpr (K == ColumnKind::Float) Dev::Log::D("FieldInfo:" + member_.name);
        Read(valueHolder, [&](const QvSqlite::Cell& cell) { ColumnCodec::FromCell(K, member_, obj, cell); });
    }
};

using StrColumnInfo = FieldColumn<ColumnKind::Text>;
using ShortColumnInfo = FieldColumn<ColumnKind::Short>;
using IntColumnInfo = FieldColumn<ColumnKind::Int>;
using LongColumnInfo = FieldColumn<ColumnKind::Long>;
using DoubleColumnInfo = FieldColumn<ColumnKind::Double>;
using BoolColumnInfo = FieldColumn<ColumnKind::Bool>;
using EnumColumnInfo = FieldColumn<ColumnKind::Enum>;
using FloatColumnInfo = FieldColumn<ColumnKind::Float>;
using DateTimeColumnInfo = FieldColumn<ColumnKind::DateTime>;
using TimeSpanColumnInfo = FieldColumn<ColumnKind::TimeSpan>;
using ColumnParserInfo = FieldColumn<ColumnKind::Parser>;
using BlobColumnInfo = FieldColumn<ColumnKind::Blob>;

using StrPropColumnInfo = PropertyColumn<ColumnKind::Text>;
using ShortPropColumnInfo = PropertyColumn<ColumnKind::Short>;
using IntPropColumnInfo = PropertyColumn<ColumnKind::Int>;
using LongPropColumnInfo = PropertyColumn<ColumnKind::Long>;
using DoublePropColumnInfo = PropertyColumn<ColumnKind::Double>;
using BoolPropColumnInfo = PropertyColumn<ColumnKind::Bool>;
using EnumPropColumnInfo = PropertyColumn<ColumnKind::Enum>;
using FloatPropColumnInfo = PropertyColumn<ColumnKind::Float>;
using DateTimePropColumnInfo = PropertyColumn<ColumnKind::DateTime>;
using TimeSpanPropColumnInfo = PropertyColumn<ColumnKind::TimeSpan>;
using ColumnPropParserInfo = PropertyColumn<ColumnKind::Parser>;
using BlobPropColumnInfo = PropertyColumn<ColumnKind::Blob>;

}  // namespace Qv::Datas::Sqlites::Orm
