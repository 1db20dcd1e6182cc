/*
 * Connects the facade to BinarySerializer; handing on the type makes a payload of another type
 * fail before its object is read.
 */
#include "persistence/json/SysJsonLib.h"

#include "persistence/json/BinarySerializer.h"

namespace Qv::Datas::Json {

std::any SysJsonLib::JsonToObject(const std::string& json, const std::type_info& type) {
    return BinarySerializer::Deserialize(json, &type);
}

std::string SysJsonLib::ObjectToJson(const void* t, const std::type_info& type) {
    return BinarySerializer::Serialize(t, type);
}

}  // namespace Qv::Datas::Json
