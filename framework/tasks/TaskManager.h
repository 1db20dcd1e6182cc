#pragma once
// Offers each submitted task to every registered handler (all are asked, in
// registration order); a task that none takes runs as a frame-stepped task on the
// message handler, starting one frame later. Handlers are not owned.
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "framework/tasks/ITask.h"
#include "framework/tasks/ITaskHandler.h"

namespace Qv::Tasks {

class TaskManager : public Qv::Cs::Singleton<TaskManager> {
public:
    TaskManager() = default;

    void Register(ITaskHandler* taskHandler);
    void Unregister(ITaskHandler* taskHandler);
    void Submit(std::shared_ptr<ITask> task);

private:
    std::vector<ITaskHandler*> taskHandlers;
};

}  // namespace Qv::Tasks
