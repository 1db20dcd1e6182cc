#pragma once
// The lookup service of interception handlers: one shared instance per handler type,
// the property behind an accessor call and that property's annotations. Each lookup
// is computed once (per handler type; per called type and method; per property and
// annotation kind) and then answered from a table; absences are remembered too. The
// tables are locked, so handlers on worker threads may ask as well.
#include <memory>

#include "engine/TypeRegistry.h"
#include "framework/aop/AopMethodAttribute.h"
#include "framework/aop/AopPropertyAttribute.h"
#include "framework/aop/IMessageHandler.h"
#include "framework/aop/MethodCallMessage.h"

namespace Qv::Aop {

class AopAttributeHelper {
public:
    AopAttributeHelper() = delete;

    // Made with the type's parameterless constructor on the first request and kept;
    // null when the type is no IMessageHandler; std::runtime_error when it cannot be made.
    static std::shared_ptr<IMessageHandler> GetMessageHandler(const eng::TypeInfo& type);

    // The property an accessor call addresses: in the type named by the call, the
    // property named by the method name without its first four characters. Null when
    // there is none or msg is no method call; std::out_of_range for a method name
    // shorter than four characters.
    static const eng::FieldInfo* GetPropertyInfo(const IMessage& msg);

    // That property's annotation of kind T or a derived kind (inherited ones
    // included); null when absent; eng::AmbiguousMatch when several match.
    template <typename T>
    static const T* GetAttr(const IMessage& msg) {
        const eng::FieldInfo* p = GetPropertyInfo(msg);
        return p ? static_cast<const T*>(FindAttr(*p, eng::AnnotationKind::Of<T>())) : nullptr;
    }
    static const AopPropertyAttribute* GetPropertyAttr(const IMessage& msg) { return GetAttr<AopPropertyAttribute>(msg); }
    // The AopMethodAttribute of the called method itself (none for accessors).
    static const AopMethodAttribute* GetMethodAttr(const IMessage& msg);

    static bool IsGetMethod(const IMessage& msg);
    static bool IsSetMethod(const IMessage& msg);

private:
    static const eng::Annotation* FindAttr(const eng::MemberInfo& member, const eng::AnnotationKind& kind);
};

}  // namespace Qv::Aop
