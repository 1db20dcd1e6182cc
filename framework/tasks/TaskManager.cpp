/*
 * Offers a task to the registered handlers and, when none returns true, has Process make a routine
 * that the message handler steps.
 */
#include "framework/tasks/TaskManager.h"

#include <algorithm>

#include "framework/tasks/Handler.h"

namespace Qv::Tasks {

void TaskManager::Register(ITaskHandler* taskHandler) {
    if (std::find(taskHandlers.begin(), taskHandlers.end(), taskHandler) == taskHandlers.end())
        taskHandlers.push_back(taskHandler);
}

void TaskManager::Unregister(ITaskHandler* taskHandler) {
    auto it = std::find(taskHandlers.begin(), taskHandlers.end(), taskHandler);
    if (it != taskHandlers.end()) taskHandlers.erase(it);
}

void TaskManager::Submit(std::shared_ptr<ITask> task) {
    if (!task) return;
    bool taken = false;
    // Handle stands left of the || so that later handlers are asked even after one has taken the
    // task; swapped, the first true would end the asking.
    for (size_t i = 0; i < taskHandlers.size(); ++i) taken = taskHandlers[i]->Handle(task.get()) || taken;
    if (taken) return;
    auto run = Handler::Instance()->StartCoroutineWrapper(task->Process());
    run->Hold(task);  // the routine may use its task
}

}  // namespace Qv::Tasks
