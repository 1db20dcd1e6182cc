/*
 * Keeps the undo actions as a stack, so steps are taken back in reverse: Increase then
 * CostDecrease leaves undone as CostDecrease, Increase.
 */
#include "profile/stores/StoreSteps.h"

#include <exception>

#include "framework/Dev.h"

namespace Qv::Stores {

void StoreSteps::Do(std::string name, const std::function<void()>& step, std::function<void()> undo) {
    step();
    if (undo) done_.emplace_back(std::move(name), std::move(undo));
}

void StoreSteps::UndoAll() {
    while (!done_.empty()) {
        auto [name, undo] = std::move(done_.back());
        // Removed before it runs, so an undo that throws is not tried again and the loop still
        // ends.
        done_.pop_back();
        try {
            undo();
            undone.push_back(name);
        } catch (const std::exception& e) {
            Dev::Log::E("the store step " + name + " could not be taken back: " + e.what());
            notUndone.push_back(name);
        } catch (...) {
            Dev::Log::E("the store step " + name + " could not be taken back");
            notUndone.push_back(name);
        }
    }
}

}  // namespace Qv::Stores
