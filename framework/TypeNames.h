#pragma once
// Class names as the framework writes them: the simple name, without namespaces.
#include <string>
#include <typeinfo>

namespace Qv {

// "Qv::Sounds::AudioManager" gives "AudioManager"; template arguments are kept,
// "Pool<Qv::Item>" gives "Pool<Qv.Item>".
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace Qv
