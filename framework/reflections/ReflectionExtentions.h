#pragma once
// Field and annotation lookups served from the caches of CacheFactories.
#include <any>
#include <string>

#include "engine/TypeRegistry.h"
#include "framework/reflections/CacheFactories.h"

namespace Qv::Cs::Reflections {

class ReflectionExtentions {
public:
    ReflectionExtentions() = delete;

    // The type's public field (static or instance, own or inherited) of that name, or null.
    static const eng::FieldInfo* GetFieldQv(const eng::TypeInfo& type, const std::string& fieldName) {
        return CacheFactories::TypeInfoCacheFactory()->Get()->Get(&type)->GetField(fieldName);
    }

    // The member's annotation of kind T or a derived kind, or null.
    template <typename T>
    static const T* GetCustomAttributeQv(const eng::MemberInfo& member) {
        const eng::Annotation* a = CacheFactories::AttributeCacheCacheFactory()->Get()->Get(member)->Get(eng::AnnotationKind::Of<T>());
        return dynamic_cast<const T*>(a);
    }

    // Reads nothing; nothing calls it.
    static std::any GetValueQv(const eng::FieldInfo*, const void*) { return {}; }
};

}  // namespace Qv::Cs::Reflections
