#pragma once
// Marks a class for call interception and names its handler types, in the order
// their handlers run:
//   ENG_REGISTER(Wallet) { ENG_ANNOTATE(Qv::Aop::AopClassAttribute::Of<Audit, PrefMessageHandler>()); ... }
// Derived classes inherit it.
#include <memory>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/aop/AopProperty.h"

namespace Qv::Aop {

class AopClassAttribute : public eng::Annotation {
public:
    using TypeRef = const eng::TypeInfo& (*)();

    explicit AopClassAttribute(std::vector<TypeRef> handlerTypes) : MessageHandlerTypes(std::move(handlerTypes)) {}
    template <typename... H>
    static AopClassAttribute Of() {
        return AopClassAttribute({&H::StaticType...});
    }

    // The name it goes by among context annotations.
    std::string Name() const { return "AopMethodAttribute"; }

    // One handler per listed type, the shared instance of each. A type that cannot be
    // made is an error; a type that is no handler is skipped with a log line.
    std::shared_ptr<AopProperty> GetPropertyForNewContext() const;

    std::vector<TypeRef> MessageHandlerTypes;
};

}  // namespace Qv::Aop
