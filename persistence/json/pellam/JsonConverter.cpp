#include "persistence/json/pellam/JsonConverter.h"

namespace JsonPellam {

Json JsonConverter::Parse(const std::string& json) {
    try {
        return Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw ArgumentNullError("source", std::string("The source object is null. (") + e.what() + ")");
    }
}

}  // namespace JsonPellam
