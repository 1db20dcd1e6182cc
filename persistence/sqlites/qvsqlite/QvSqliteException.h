#pragma once
// The one failure type of the SQLite layer. Made with a code, its text is the
// message followed by "(ErrorCode:" + code + ")"; made from a message alone (the
// SQL helper's argument checks) it keeps the message and the code 0.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Qv::Datas::Sqlites::QvSqlite {

class QvSqliteException : public std::runtime_error {
public:
    QvSqliteException(int32_t errorCode, const std::string& message);
    explicit QvSqliteException(const std::string& message);

    int32_t ErrorCode() const { return errorCode; }

private:
    int32_t errorCode = 0;
};

}  // namespace Qv::Datas::Sqlites::QvSqlite
