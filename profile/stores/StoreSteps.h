#pragma once
// The steps one purchase or use has taken on its store, each with the step that takes
// it back, so that a failure part-way leaves the store as it was: nothing owned that
// was not paid for, nothing paid that is not owned.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Qv::Stores {

class StoreSteps {
public:
    // Runs step; once it has returned, undo (when given) is kept to take it back. A
    // step that throws is not kept: what it did, if anything, is the store's to know.
    void Do(std::string name, const std::function<void()>& step, std::function<void()> undo = {});
    // Takes back every kept step, the last first. An undo that throws is logged and
    // named in notUndone; the earlier steps are still taken back.
    void UndoAll();

    std::vector<std::string> undone;
    std::vector<std::string> notUndone;

private:
    std::vector<std::pair<std::string, std::function<void()>>> done_;
};

}  // namespace Qv::Stores
