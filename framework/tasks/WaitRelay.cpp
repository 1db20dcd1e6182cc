/*
 * Turns one wait into a routine that yields it and ends. For a nested routine it steps that
 * routine by hand and sends each of its waits through Pass again, however deep they nest.
 */
#include "framework/tasks/WaitRelay.h"

#include <memory>

namespace Qv::Tasks {

eng::Routine WaitRelay::Pass(eng::Yield wait) {
    if (auto* nested = std::get_if<std::shared_ptr<eng::Routine>>(&wait)) {
        std::shared_ptr<eng::Routine> inner = *nested;
        while (inner && inner->MoveNext()) co_yield Pass(inner->Current());
        co_return;
    }
    // At most one branch matches, as the variant holds one alternative; when none does, the relay
    // ends without waiting.
    if (auto* w = std::get_if<eng::NextFrame>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::WaitSeconds>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::WaitRealSeconds>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::WaitFixedStep>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::WaitEndOfFrame>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::WaitUntil>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<std::shared_ptr<eng::AsyncOperation>>(&wait)) co_yield *w;
    else if (auto* w = std::get_if<eng::RoutineHandle>(&wait)) co_yield *w;
}

}  // namespace Qv::Tasks
