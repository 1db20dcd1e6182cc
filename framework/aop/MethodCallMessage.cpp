/*
 * Builds a call message and fixes the type name at construction; a target without a type gives an
 * empty name.
 */
#include "framework/aop/MethodCallMessage.h"

namespace Qv::Aop {

MethodCallMessage::MethodCallMessage(eng::ObjectView target, std::string methodName, const eng::MethodInfo* method,
                                     std::vector<std::any> args)
    : target_(target),
      typeName_(target.type ? target.type->QualifiedName() : std::string()),
      methodName_(std::move(methodName)),
      method_(method),
      args_(std::move(args)) {}

}  // namespace Qv::Aop
