#pragma once
// Hands a wait that one routine yielded on as the wait of the routine that steps
// it by hand (the state machine's loop, a task's wrapper):
//
//   if (inner.MoveNext()) co_yield Qv::Tasks::WaitRelay::Pass(inner.Current());
//
// The relay is a nested routine that yields the same wait once and ends, so the
// runner resumes the outer routine in the very step where the wait is over. A
// nested routine yielded by the inner one is run to its end the same way.
#include "engine/Routine.h"

namespace Qv::Tasks {

class WaitRelay {
public:
    static eng::Routine Pass(eng::Yield wait);
};

}  // namespace Qv::Tasks
