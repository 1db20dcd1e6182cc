#pragma once
// Offered every submitted task; true when it takes the task on itself.
namespace Qv::Tasks {

class ITask;

class ITaskHandler {
public:
    virtual ~ITaskHandler() = default;
    virtual bool Handle(ITask* task) = 0;
};

}  // namespace Qv::Tasks
