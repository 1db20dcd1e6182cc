#pragma once
// A value type of a record's own making that is stored as one text: it gives the
// text through ToString and rebuilds itself from it through FromString. Register
// the implementing type with ENG_CLASS(Type, Qv::Datas::Sqlites::Orm::IColumnParser)
// and hold it by value in the record.
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Datas::Sqlites::Orm {

class IColumnParser {
    ENG_CLASS(IColumnParser, void)
    virtual ~IColumnParser() = default;
    // An empty text for a NULL cell.
    virtual void FromString(const std::string& str) = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace Qv::Datas::Sqlites::Orm
