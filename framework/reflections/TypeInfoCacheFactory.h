/*
 * Makes the type table on the first Get; later lookups through the same factory share its entries.
 */
#pragma once
#include "framework/reflections/AbsCacheFactory.h"
#include "framework/reflections/TypeInfoCache.h"

namespace Qv::Cs::Reflections {

class TypeInfoCacheFactory : public AbsCacheFactory<TypeInfoCache> {
protected:
    std::shared_ptr<TypeInfoCache> Create() override { return std::make_shared<TypeInfoCache>(); }
};

}  // namespace Qv::Cs::Reflections
