/*
 * Converts a record's members to SQLite cells and back. KindOf sorts a member's C++ type into a
 * ColumnKind, which then steers SqlType, ToCell and FromCell; ToLiteral renders the cell that
 * ToCell makes. The kind passed in must be the one KindOf gives for that member, because the casts
 * rely on it. Values travel as std::any holding the exact member type, except enumerations, which
 * go through the member's save and load functions. Nothing is kept between calls.
 */
#include "persistence/sqlites/orm/ColumnCodec.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "persistence/sqlites/orm/ColumnText.h"
#include "persistence/sqlites/orm/EnumNames.h"
#include "persistence/sqlites/orm/IColumnParser.h"
#include "persistence/sqlites/orm/TimeSpan.h"
#include "persistence/sqlites/qvsqlite/SqlText.h"

namespace Qv::Datas::Sqlites::Orm {

using QvSqlite::Blob;
using QvSqlite::Cell;
using QvSqlite::SqlText;

namespace {

// Carries a list of types and no data, so that one list can be expanded by several templates. long
// and long long both appear because they are distinct types even at equal width; bool and plain
// char are left out.
template <typename... F>
struct TypeList {};
using Integers = TypeList<signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long, long long,
                          unsigned long long>;

template <typename... F>
bool IsIntegerType(std::type_index t, TypeList<F...>) {
    return ((t == typeid(F)) || ...);
}

// Returns false when the value is not exactly an F, so the caller can try the next type.
template <typename F>
bool ReadInt(const std::any& a, int64_t& out, const std::string& name) {
    const F* p = std::any_cast<F>(&a);
    if (!p) return false;
    // Only an unsigned type of 64 bits can exceed int64_t. 9223372036854775808 throws here, where
    // the cast would turn it negative.
    if constexpr (std::is_unsigned_v<F> && sizeof(F) >= sizeof(int64_t))
        if (*p > static_cast<F>(std::numeric_limits<int64_t>::max()))
            throw std::out_of_range(name + ": " + std::to_string(*p) + " does not fit a 64-bit SQLite integer");
    out = static_cast<int64_t>(*p);
    return true;
}

// The fold stops at the first type that matches; if none does, the kind was wrong for this member,
// hence logic_error.
template <typename... F>
int64_t IntOf(const std::any& a, const std::string& name, TypeList<F...>) {
    int64_t out = 0;
    if (!(ReadInt<F>(a, out, name) || ...)) throw std::logic_error(name + " holds no integer");
    return out;
}

// The type is compared first, so the range test applies to the member's own type: 300 throws for
// an unsigned char and passes for a short.
template <typename F>
bool MakeInt(int64_t v, std::type_index t, std::any& out) {
    if (t != typeid(F)) return false;
    bool fits;
    if constexpr (std::is_signed_v<F>) fits = v >= std::numeric_limits<F>::min() && v <= std::numeric_limits<F>::max();
    else fits = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<F>::max();
    if (!fits) throw std::out_of_range(std::to_string(v) + " is out of the member's range");
    // The cast makes the any hold an F rather than an int64_t; a later any_cast needs the exact
    // type.
    out = static_cast<F>(v);
    return true;
}

template <typename... F>
std::any IntToAny(int64_t v, std::type_index t, TypeList<F...>) {
    std::any out;
    if (!(MakeInt<F>(v, t, out) || ...)) throw std::logic_error("not an integer member");
    return out;
}

// NULL gives empty text, and a blob's bytes are taken over unchanged.
std::string CellText(const Cell& c) {
    if (auto* s = std::get_if<std::string>(&c)) return *s;
    if (auto* n = std::get_if<int64_t>(&c)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&c)) return SqlText::Number(*d);
    if (auto* b = std::get_if<Blob>(&c)) return std::string(b->begin(), b->end());
    return {};
}

// Blob bytes stay out of the message, as they need not be printable.
std::string Describe(const Cell& c) {
    if (QvSqlite::IsNull(c)) return "NULL";
    if (std::holds_alternative<Blob>(c)) return "a blob";
    return "\"" + CellText(c) + "\"";
}

// Being noreturn, it lets the readers below end in a call to it without a return value.
[[noreturn]] void Fail(const eng::FieldInfo& m, const Cell& c, const std::string& what) {
    throw std::runtime_error("column of " + m.name + ": cannot read " + Describe(c) + ": " + what);
}

// from_chars takes no leading plus, so it is removed first: "+42" gives 42. The end pointer must
// reach the end of the text, so "42x" and "4.0" give nullopt, as does a number too large for 64
// bits.
std::optional<int64_t> ParseInt(std::string_view s) {
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// from_chars ignores the locale, so the decimal separator is a point on every machine. Exponents
// are accepted: "1e3" gives 1000.
std::optional<double> ParseDouble(std::string_view s) {
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

int64_t CellToInt(const eng::FieldInfo& m, const Cell& c) {
    if (QvSqlite::IsNull(c)) return 0;
    if (auto* n = std::get_if<int64_t>(&c)) return *n;
    if (auto* d = std::get_if<double>(&c)) {
        // 2.5 becomes 2 and 3.5 becomes 4. Text takes another path: "2.5" is refused by ParseInt,
        // not rounded.
        double r = std::nearbyint(*d);  // half to even, as the default rounding mode does
        // The bounds are -2^63 and 2^63. The lower one fits an int64_t and the upper one does not,
        // hence < on one side and >= on the other. The cast would be undefined outside them.
        if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) Fail(m, c, "out of range");
        return static_cast<int64_t>(r);
    }
    if (auto* s = std::get_if<std::string>(&c)) {
        if (auto v = ParseInt(*s)) return *v;
        Fail(m, c, "not a whole number");
    }
    Fail(m, c, "not a number");
}

// A whole number beyond 2^53 may not fit a double exactly and then becomes a neighbouring one.
double CellToDouble(const eng::FieldInfo& m, const Cell& c) {
    if (QvSqlite::IsNull(c)) return 0;
    if (auto* n = std::get_if<int64_t>(&c)) return static_cast<double>(*n);
    if (auto* d = std::get_if<double>(&c)) return *d;
    if (auto* s = std::get_if<std::string>(&c)) {
        if (auto v = ParseDouble(*s)) return *v;
        Fail(m, c, "not a number");
    }
    Fail(m, c, "not a number");
}

// Numbers count as true when not zero, but text must be one of the two words in any case, so the
// text "1" fails while the integer 1 reads as true.
bool CellToBool(const eng::FieldInfo& m, const Cell& c) {
    if (QvSqlite::IsNull(c)) return false;
    if (auto* n = std::get_if<int64_t>(&c)) return *n != 0;
    if (auto* d = std::get_if<double>(&c)) return *d != 0;
    if (auto* s = std::get_if<std::string>(&c)) {
        std::string t(Trimmed(*s));
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (t == "true") return true;
        if (t == "false") return false;
    }
    Fail(m, c, "not True or False");
}

// The double nearest to the float's shortest text: 0.1f is stored as 0.1, which reads
// back as 0.1f, rather than as 0.10000000149011612.
double FloatAsDouble(float f) {
    // Infinities and NaN have no digits to shorten, so they are widened directly.
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

void* Address(const eng::FieldInfo& m, const eng::ObjectView& obj) { return obj.AddressFor(m.declaringType, m.isStatic, m.name); }

// The enumeration's C++ type is not known here, so no any_cast can be written; the member's save
// function gives the number as JSON.
int64_t EnumNumber(const eng::FieldInfo& m, const eng::ObjectView& obj) {
    if (!m.save) throw std::logic_error(m.name + " cannot be read");
    eng::SaveContext context;
    return m.save(Address(m, obj), context).get<int64_t>();
}

// The pointer leads into the object held by value, so that any must stay alive and unassigned
// while the parser is in use.
IColumnParser* ParserIn(std::any& value, const eng::FieldInfo& m) {
    eng::ObjectView view = eng::ObjectView::FromAny(value);
    auto* p = static_cast<IColumnParser*>(view.As(IColumnParser::StaticType()));
    if (!p) throw std::logic_error(m.name + " holds no IColumnParser");
    return p;
}

}  // namespace

// The tests run from specific to general, and a type none of them knows falls through to Text.
ColumnKind ColumnCodec::KindOf(const eng::FieldInfo& m) {
    const std::type_index t = m.cppType;
    if (t == typeid(std::string)) return ColumnKind::Text;
    if (t == typeid(int16_t)) return ColumnKind::Short;
    if (t == typeid(int32_t)) return ColumnKind::Int;
    // int64_t is one of these two types, depending on the platform, so both are tested.
    if (t == typeid(long) || t == typeid(long long)) return ColumnKind::Long;
    if (t == typeid(double)) return ColumnKind::Double;
    if (t == typeid(bool)) return ColumnKind::Bool;
    if (m.kind == eng::FieldKind::Enum) return ColumnKind::Enum;
    if (t == typeid(float)) return ColumnKind::Float;
    if (t == typeid(eng::DateTime)) return ColumnKind::DateTime;
    if (t == typeid(TimeSpan)) return ColumnKind::TimeSpan;
    if (m.referencedType) {
        const eng::TypeInfo* r = m.referencedType();
        // Comparing the types admits a member that is itself a parser, not one that merely refers
        // to it, such as a pointer.
        if (r && r->cppType == t && r->IsA(IColumnParser::StaticType())) return ColumnKind::Parser;
    }
    if (t == typeid(std::vector<uint8_t>)) return ColumnKind::Blob;
    // The other integer types keep their numbers too; a byte reads back as a byte.
    if (t == typeid(signed char) || t == typeid(unsigned char) || t == typeid(unsigned short)) return ColumnKind::Short;
    if (t == typeid(unsigned)) return ColumnKind::Int;
    if (t == typeid(unsigned long) || t == typeid(unsigned long long)) return ColumnKind::Long;
    return ColumnKind::Text;
}

// SQLite derives the column's affinity from this name: FLOAT gives REAL affinity. The default
// covers the kinds stored as text, such as Bool and DateTime.
std::string ColumnCodec::SqlType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Short:
    case ColumnKind::Int:
    case ColumnKind::Long:
    case ColumnKind::Double:  // INTEGER affinity keeps a fraction as a real
        return "INTEGER";
    case ColumnKind::Float:
        return "FLOAT";
    case ColumnKind::Blob:
        return "BLOB";
    default:
        return "TEXT";
    }
}

Cell ColumnCodec::ToCell(ColumnKind kind, const eng::FieldInfo& m, const eng::ObjectView& obj) {
    switch (kind) {
    case ColumnKind::Text:
        // Text is also the fallback kind, so the type is checked first; any_cast would throw for a
        // member that is not a string.
        if (m.cppType == typeid(std::string)) return std::any_cast<std::string>(obj.Get(m));
        return obj.Text(m);
    case ColumnKind::Short:
    case ColumnKind::Int:
    case ColumnKind::Long:
        return IntOf(obj.Get(m), m.name, Integers{});
    case ColumnKind::Double:
        return std::any_cast<double>(obj.Get(m));
    case ColumnKind::Float:
        return FloatAsDouble(std::any_cast<float>(obj.Get(m)));
    case ColumnKind::Bool:
        return std::string(std::any_cast<bool>(obj.Get(m)) ? "True" : "False");
    case ColumnKind::Enum: {
        int64_t n = EnumNumber(m, obj);
        const EnumNames* names = EnumNames::Find(m.cppType);
        // A value without a name is kept as its number, which reads back.
        if (auto name = names ? names->NameOf(n) : std::nullopt) return *name;
        return std::to_string(n);
    }
    case ColumnKind::DateTime:
        return ColumnText::DateTimeText(std::any_cast<eng::DateTime>(obj.Get(m)));
    case ColumnKind::TimeSpan:
        return ColumnText::TimeSpanText(std::any_cast<TimeSpan>(obj.Get(m)));
    case ColumnKind::Parser: {
        // The any needs a name of its own, since ParserIn returns a pointer into it.
        std::any v = obj.Get(m);
        return ParserIn(v, m)->ToString();
    }
    case ColumnKind::Blob:
        return std::any_cast<std::vector<uint8_t>>(obj.Get(m));
    }
    return {};
}

std::string ColumnCodec::ToLiteral(ColumnKind kind, const eng::FieldInfo& m, const eng::ObjectView& obj) {
    // Going through ToCell keeps the SQL text and the bound value of a member the same.
    return SqlText::Literal(ToCell(kind, m, obj));
}

// NULL is treated by kind: numbers become 0, truth values false, text and blobs empty, while
// enumerations, dates and time spans refuse it.
void ColumnCodec::FromCell(ColumnKind kind, const eng::FieldInfo& m, const eng::ObjectView& obj, const Cell& c) {
    switch (kind) {
    case ColumnKind::Text:
        obj.Set(m, std::any(CellText(c)));  // a member of another type refuses the text
        return;
    case ColumnKind::Short:
    case ColumnKind::Int:
    case ColumnKind::Long: {
        int64_t v = CellToInt(m, c);
        try {
            // The range is that of the member's type, not of the kind: a byte has kind Short, yet
            // 300 fails for it. The catch adds the column and the cell to the message.
            obj.Set(m, IntToAny(v, m.cppType, Integers{}));
        } catch (const std::out_of_range& e) {
            Fail(m, c, e.what());
        }
        return;
    }
    case ColumnKind::Double:
        obj.Set(m, std::any(CellToDouble(m, c)));
        return;
    case ColumnKind::Float: {
        double d = CellToDouble(m, c);
        // Casting a finite double beyond the float range is undefined, so 1e39 is refused;
        // infinities and NaN convert and pass.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Fail(m, c, "out of the range of a float");
        obj.Set(m, std::any(static_cast<float>(d)));
        return;
    }
    case ColumnKind::Bool:
        obj.Set(m, std::any(CellToBool(m, c)));
        return;
    case ColumnKind::Enum: {
        if (QvSqlite::IsNull(c)) Fail(m, c, "no enumeration member");
        std::optional<int64_t> n;
        if (auto* i = std::get_if<int64_t>(&c)) n = *i;
        else if (auto* s = std::get_if<std::string>(&c)) {
            // The name is tried first, then the number, which is how ToCell stores a value without
            // a name. A real or a blob leaves n empty and fails below.
            const EnumNames* names = EnumNames::Find(m.cppType);
            n = names ? names->ValueOf(*s) : std::nullopt;
            if (!n) n = ParseInt(*s);
        }
        if (!n) Fail(m, c, "no member of the enumeration");
        if (!m.load) throw std::logic_error(m.name + " cannot be written");
        eng::LoadContext context;
        m.load(Address(m, obj), eng::Json(*n), context);
        return;
    }
    case ColumnKind::DateTime: {
        // Any cell other than text leaves s null and so ends in Fail, NULL included.
        auto* s = std::get_if<std::string>(&c);
        auto t = s ? ColumnText::ParseDateTime(*s) : std::nullopt;
        if (!t) Fail(m, c, "not a date and time (yyyy-mm-dd hh:mm:ss)");
        obj.Set(m, std::any(*t));
        return;
    }
    case ColumnKind::TimeSpan: {
        auto* s = std::get_if<std::string>(&c);
        auto t = s ? ColumnText::ParseTimeSpan(*s) : std::nullopt;
        if (!t) Fail(m, c, "not a time span ([-][d.]hh:mm:ss[.fffffff])");
        obj.Set(m, std::any(*t));
        return;
    }
    case ColumnKind::Parser: {
        if (!QvSqlite::IsNull(c) && !std::holds_alternative<std::string>(c)) Fail(m, c, "not a text");
        // Parsing starts from the member's current value, and the result is stored afterwards by
        // Set. If FromString throws, Set is not reached.
        std::any v = obj.Get(m);
        ParserIn(v, m)->FromString(CellText(c));
        obj.Set(m, v);
        return;
    }
    case ColumnKind::Blob: {
        // Text and NULL pass this test: text is stored byte for byte, and NULL gives an empty
        // vector.
        if (std::holds_alternative<int64_t>(c) || std::holds_alternative<double>(c)) Fail(m, c, "not bytes");
        if (auto* b = std::get_if<Blob>(&c)) obj.Set(m, std::any(*b));
        else {
            std::string s = CellText(c);
            obj.Set(m, std::any(std::vector<uint8_t>(s.begin(), s.end())));
        }
        return;
    }
    }
}

}  // namespace Qv::Datas::Sqlites::Orm
