/*
 * Registers the handler interface as a type, with an empty registration body.
 */
#include "framework/aop/IMessageHandler.h"

ENG_REGISTER(Qv::Aop::IMessageHandler) {}
