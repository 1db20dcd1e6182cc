#pragma once
// Static entry to the serialisation facade: forwards to jsonLib().
#include <any>
#include <string>
#include <typeinfo>

#include "persistence/json/JsonLib.h"

namespace Qv::Datas::Json {

class JsonParser {
public:
    JsonParser() = delete;

    // A SysJsonLib made on first use and never replaced.
    static JsonLib& jsonLib();

    template <typename T>
    static T JsonToObject(const std::string& json) {
        return jsonLib().JsonToObject<T>(json);
    }
    static std::any JsonToObject(const std::string& json, const std::type_info& type) { return jsonLib().JsonToObject(json, type); }
    template <typename T>
    static std::string ObjectToJson(const T& t) {
        return jsonLib().ObjectToJson(t);
    }
};

}  // namespace Qv::Datas::Json
