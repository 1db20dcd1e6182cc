#pragma once
// The public fields of one type, static and instance, own and inherited, by name.
// Filled at construction; a derived type's field hides a base's of the same name.
#include <string>

#include "engine/TypeRegistry.h"
#include "framework/reflections/AbsCache.h"

namespace Qv::Cs::Reflections {

class FieldInfoCache : public AbsCache<std::string, const eng::FieldInfo*> {
public:
    explicit FieldInfoCache(const eng::TypeInfo& type);

    const eng::TypeInfo* const type;

protected:
    const eng::FieldInfo* Create(const std::string& name) override;
};

}  // namespace Qv::Cs::Reflections
