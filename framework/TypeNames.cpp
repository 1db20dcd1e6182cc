/*
 * Cuts a type's dotted name down to its last segment, searching for the dot in front of any
 * template arguments.
 */
#include "framework/TypeNames.h"

#include "engine/TypeRegistry.h"

namespace Qv {

std::string SimpleTypeName(const std::type_info& type) {
    std::string dotted = eng::CppTypeName(type);
    size_t bracket = dotted.find('<');
    size_t dot = dotted.rfind('.', bracket == std::string::npos ? std::string::npos : bracket);
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

}  // namespace Qv
