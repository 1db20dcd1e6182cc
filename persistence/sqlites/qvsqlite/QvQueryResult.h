#pragma once
// A query's result: its column names in the order of the statement's result
// columns and one row per result row, in the order SQLite returned them.
//
// A cell is empty (NULL), a 64-bit integer, a double, a UTF-8 text or a blob. The
// same type carries the values bound to a statement's parameters.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Qv::Datas::Sqlites::QvSqlite {

using Blob = std::vector<uint8_t>;
using Cell = std::variant<std::monostate, int64_t, double, std::string, Blob>;
using Row = std::vector<Cell>;

inline bool IsNull(const Cell& c) { return std::holds_alternative<std::monostate>(c); }

class QvQueryResult {
public:
    std::vector<std::string> Columns;
    std::vector<Row> Rows;

    void AddRow(Row row) { Rows.push_back(std::move(row)); }
};

}  // namespace Qv::Datas::Sqlites::QvSqlite
