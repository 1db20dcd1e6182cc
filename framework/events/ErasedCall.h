#pragma once
// A listener or veto handler with its event type erased, as the bus stores it.
// `live` drops to false when it is unregistered or cleared, so a post already
// under way skips it.
#include <functional>
#include <memory>

#include "framework/events/CallIdentity.h"

namespace Qv::Events {

template <typename R>
struct ErasedCall {
    CallIdentity id;
    std::function<R(void*)> call;
    bool live = true;
};

using ErasedListener = std::shared_ptr<ErasedCall<void>>;
using ErasedHandler = std::shared_ptr<ErasedCall<bool>>;

}  // namespace Qv::Events
