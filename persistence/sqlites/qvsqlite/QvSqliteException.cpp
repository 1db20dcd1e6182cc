/*
 * The message and code are joined once in the base class, so "no table" with code 1 reads "no
 * table(ErrorCode:1)".
 */
#include "persistence/sqlites/qvsqlite/QvSqliteException.h"

namespace Qv::Datas::Sqlites::QvSqlite {

QvSqliteException::QvSqliteException(int32_t code, const std::string& message)
    : std::runtime_error(message + "(ErrorCode:" + std::to_string(code) + ")"), errorCode(code) {}

QvSqliteException::QvSqliteException(const std::string& message) : std::runtime_error(message) {}

}  // namespace Qv::Datas::Sqlites::QvSqlite
