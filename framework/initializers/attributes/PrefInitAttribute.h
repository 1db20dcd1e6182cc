#pragma once
#include <any>
#include <string>

#include "framework/initializers/attributes/InitAttribute.h"
#include "framework/initializers/attributes/PrefType.h"

namespace Qv::Initializers::Attributes {

// Fills a field with the preference entry Name, or Default while the key is absent.
// Default is a std::string (or nothing) for String, an int for Integer, a float for Float.
class PrefInitAttribute : public InitAttribute {
public:
    explicit PrefInitAttribute(std::string name = {}, PrefType type = PrefType::String, std::any defaultValue = {})
        : Name(std::move(name)), Type(type), Default(std::move(defaultValue)) {}
    std::string Name;
    PrefType Type;
    std::any Default;
};

}  // namespace Qv::Initializers::Attributes
