#pragma once
// A piece of work given to the task manager: Process makes its routine.
#include "engine/Routine.h"

namespace Qv::Tasks {

class ITask {
public:
    virtual ~ITask() = default;
    virtual eng::Routine Process() = 0;
};

}  // namespace Qv::Tasks
