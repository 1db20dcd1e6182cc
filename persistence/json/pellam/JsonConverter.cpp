#include "persistence/json/pellam/JsonConverter.h"

#include "engine/DataJson.h"

namespace JsonPellam {

Json JsonConverter::Parse(const std::string& json) {
    // Text from outside (a server's reply) nests no deeper than a data file may, so
    // no later walk of the value runs out of stack.
    if (const auto at = eng::DataJson::NestingPastLimit(json))
        throw ArgumentNullError("source", "The source object is null. (nested deeper than " +
                                              std::to_string(eng::DataJson::kMaxDepth) + " levels, at byte " +
                                              std::to_string(*at) + ")");
    try {
        return Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw ArgumentNullError("source", std::string("The source object is null. (") + e.what() + ")");
    }
}

}  // namespace JsonPellam
