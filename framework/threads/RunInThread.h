#pragma once
// Work for a worker thread: Run returns its result (empty for none).
#include <any>

class RunInThread {
public:
    virtual ~RunInThread() = default;
    virtual std::any Run() = 0;

protected:
    RunInThread() = default;
};
