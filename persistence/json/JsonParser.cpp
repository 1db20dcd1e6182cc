/*
 * Holds the one facade instance, built on the first call.
 */
#include "persistence/json/JsonParser.h"

#include "persistence/json/SysJsonLib.h"

namespace Qv::Datas::Json {

JsonLib& JsonParser::jsonLib() {
    static SysJsonLib lib;
    return lib;
}

}  // namespace Qv::Datas::Json
