/*
 * Pairs an engine type with a table of its public fields, through which lookups by name go.
 */
#pragma once
// One type and its field cache.
#include <memory>
#include <string>

#include "engine/TypeRegistry.h"
#include "framework/reflections/FieldInfoCache.h"

namespace Qv::Cs::Reflections {

class TypeInfo {
public:
    // Only the address of t is kept, so the type must outlive this object.
    explicit TypeInfo(const eng::TypeInfo& t) : type(&t), fieldInfoCache(std::make_shared<FieldInfoCache>(t)) {}

    const eng::FieldInfo* GetField(const std::string& name) const { return fieldInfoCache->Get(name); }

    const eng::TypeInfo* const type;
    const std::shared_ptr<FieldInfoCache> fieldInfoCache;
};

}  // namespace Qv::Cs::Reflections
