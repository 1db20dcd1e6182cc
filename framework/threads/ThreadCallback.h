#pragma once
// What receives a worker's result on the main thread.
#include <any>

class ThreadCallback {
public:
    virtual ~ThreadCallback() = default;
    virtual void Callback(std::any obj) = 0;

protected:
    ThreadCallback() = default;
};
