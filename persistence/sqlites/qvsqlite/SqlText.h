#pragma once
// Statement texts: quoted names and, where a text must hold a value, SQL literals.
// Numbers are written with '.' whatever the locale, dates in one fixed pattern.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/sqlites/qvsqlite/QvQueryResult.h"

namespace Qv::Datas::Sqlites::QvSqlite {

class SqlText {
public:
    SqlText() = delete;

    // "name" with every embedded double quote doubled.
    static std::string Identifier(std::string_view name);
    // 'text' with every embedded single quote doubled.
    static std::string Text(std::string_view text);
    // The shortest decimal text that reads back to the same value.
    static std::string Number(int64_t value);
    static std::string Number(double value);
    static std::string Number(float value);
    // NULL, a number, a quoted text or X'..' for a blob.
    static std::string Literal(const Cell& cell);

    // Each name quoted, ", " between them.
    static std::string IdentifierList(const std::vector<std::string>& names);
    // n question marks, ", " between them.
    static std::string Placeholders(size_t n);
};

}  // namespace Qv::Datas::Sqlites::QvSqlite
