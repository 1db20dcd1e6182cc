#pragma once
#include "persistence/json/JsonLib.h"

namespace Qv::Datas::Json {

// JsonLib on the binary serialiser (BinarySerializer): only types marked
// serialisable are written or built.
class SysJsonLib : public JsonLib {
public:
    using JsonLib::JsonToObject;
    using JsonLib::ObjectToJson;

    std::any JsonToObject(const std::string& json, const std::type_info& type) override;
    std::string ObjectToJson(const void* t, const std::type_info& type) override;
};

}  // namespace Qv::Datas::Json
