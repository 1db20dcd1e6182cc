/*
 * Gives each engine type, keyed by address, one shared TypeInfo, built on first request.
 */
#pragma once
#include <memory>

#include "framework/reflections/AbsCache.h"
#include "framework/reflections/TypeInfo.h"

namespace Qv::Cs::Reflections {

class TypeInfoCache : public AbsCache<const eng::TypeInfo*, std::shared_ptr<TypeInfo>> {
protected:
    // The key is dereferenced, so it must not be null.
    std::shared_ptr<TypeInfo> Create(const eng::TypeInfo* const& type) override { return std::make_shared<TypeInfo>(*type); }
};

}  // namespace Qv::Cs::Reflections
