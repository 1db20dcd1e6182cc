#pragma once
// On a record type: the name of its table (empty: the type's own short name).
//   ENG_ANNOTATE(TableAttribute("timers"));
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Datas::Sqlites::Orm::Attributes {

class TableAttribute : public eng::Annotation {
public:
    TableAttribute() = default;
    explicit TableAttribute(std::string name) : Name(std::move(name)) {}

    std::string Name;
};

}  // namespace Qv::Datas::Sqlites::Orm::Attributes
