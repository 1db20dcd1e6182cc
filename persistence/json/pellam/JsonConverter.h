#pragma once
// Objects as JSON text and back, through JSON structures (ObjectToJsonStructure-
// Extend, JsonStructureToObjectExtend).
#include <string>

#include "persistence/json/pellam/JsonStructureToObjectExtend.h"
#include "persistence/json/pellam/ObjectToJsonStructureExtend.h"

namespace JsonPellam {

class JsonConverter {
public:
    JsonConverter() = delete;

    template <typename T>
    static std::string Serialize(const T& o) {
        return ObjectToJsonStructureExtend::FromObjectToJsonStructure(o).dump();
    }

    // Text that does not parse gives no structure: ArgumentNullError "The source
    // object is null.", with the parser's reason after it.
    template <typename T>
    static T Deserialize(const std::string& json) {
        return JsonStructureToObjectExtend::FromJsonStructureToObject<T>(Parse(json));
    }

    static Json Parse(const std::string& json);
};

}  // namespace JsonPellam
