/*
 * Turns names and values into pieces of SQL text. Names and texts share one routine that differs
 * only in the quote character, and a cell goes by its held type to the number, text or blob form.
 * No state is kept between calls.
 */
#include "persistence/sqlites/qvsqlite/SqlText.h"

#include <charconv>
#include <cmath>

namespace Qv::Datas::Sqlites::QvSqlite {

namespace {

std::string Doubled(std::string_view s, char quote) {
    std::string out;
    out.reserve(s.size() + 2);
    out += quote;
    for (char c : s) {
        out += c;
        // Doubling keeps the quote from ending the literal early: it's becomes 'it''s'.
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

template <typename F>
std::string FloatText(F v) {
    if (std::isnan(v)) return "NULL";  // SQLite stores NaN as NULL anyway
    // SQL has no literal for infinity; 9e999 lies beyond the range of a double, so SQLite reads it
    // as infinity.
    if (std::isinf(v)) return v > 0 ? "9e999" : "-9e999";
    char buf[64];
    // The digits are the shortest for the type F itself, so the float 0.1 gives 0.1 and not the
    // longer digits of its double value.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string SqlText::Identifier(std::string_view name) { return Doubled(name, '"'); }
std::string SqlText::Text(std::string_view text) { return Doubled(text, '\''); }

std::string SqlText::Number(int64_t value) { return std::to_string(value); }
std::string SqlText::Number(double value) { return FloatText(value); }
std::string SqlText::Number(float value) { return FloatText(value); }

std::string SqlText::Literal(const Cell& cell) {
    if (auto* n = std::get_if<int64_t>(&cell)) return Number(*n);
    if (auto* d = std::get_if<double>(&cell)) return Number(*d);
    if (auto* s = std::get_if<std::string>(&cell)) return Text(*s);
    if (auto* b = std::get_if<Blob>(&cell)) {
        static const char* hex = "0123456789ABCDEF";
        std::string out = "X'";
        for (uint8_t byte : *b) {
            // High half first: the byte 0x3F gives 3F. An empty blob gives X''.
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
        return out + "'";
    }
    return "NULL";
}

std::string SqlText::IdentifierList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += Identifier(names[i]);
    }
    return out;
}

std::string SqlText::Placeholders(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

}  // namespace Qv::Datas::Sqlites::QvSqlite
