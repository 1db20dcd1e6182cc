/*
 * Puts each purchase or use through one fixed sequence: run the body under a guard, undo on Fail,
 * tell the listener, post the outcome, return the status. The StoreSteps object belongs to RunBuy
 * or RunUse and not to the body, so the kept steps survive an exception. Undoing comes before
 * reporting, so the listener and the bus hear of a failure after the store steps have been dealt
 * with.
 */
#include "profile/stores/StoreItem.h"

#include <exception>

#include "framework/Dev.h"
#include "framework/events/EventManager.h"
#include "profile/stores/IContinuous.h"
#include "profile/stores/StoreListener.h"

namespace Qv::Stores {

namespace {

// Turns an exception from the body into Status::Fail with its text in error; a status the body
// returns passes through and leaves error empty.
template <typename Status>
Status Guard(const std::function<Status(StoreSteps&)>& body, StoreSteps& steps, std::string& error) {
    try {
        return body(steps);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    return Status::Fail;
}

}  // namespace

BuyStatus StoreItem::RunBuy(StoreListener* listener, int count, const std::function<BuyStatus(StoreSteps&)>& body) {
    StoreOutcome outcome;
    outcome.item = this;
    outcome.action = StoreOutcome::Action::Buy;
    outcome.count = count;
    StoreSteps steps;
    std::string error;
    outcome.buyStatus = Guard(body, steps, error);
    // Only Fail undoes: the item bodies return refusals such as Fail_NotEnough before they take a
    // step.
    if (outcome.buyStatus == BuyStatus::Fail) Failed(outcome, steps, error);
    if (listener) {
        // A std::exception from the listener is logged and goes no further, because the store
        // steps are settled and the outcome must still be posted and returned.
        try {
            listener->OnBuy(outcome.buyStatus);
        } catch (const std::exception& e) {
            Dev::Log::E(std::string("a store listener failed: ") + e.what());
        }
    }
    Post(outcome);
    return outcome.buyStatus;
}

UseStatus StoreItem::RunUse(StoreListener* listener, int count, const std::function<UseStatus(StoreSteps&)>& body) {
    StoreOutcome outcome;
    outcome.item = this;
    outcome.action = StoreOutcome::Action::Use;
    outcome.count = count;
    StoreSteps steps;
    std::string error;
    outcome.useStatus = Guard(body, steps, error);
    if (outcome.useStatus == UseStatus::Fail) Failed(outcome, steps, error);
    if (listener) {
        try {
            listener->OnUse(outcome.useStatus);
        } catch (const std::exception& e) {
            Dev::Log::E(std::string("a store listener failed: ") + e.what());
        }
    }
    Post(outcome);
    return outcome.useStatus;
}

void StoreItem::Failed(StoreOutcome& outcome, StoreSteps& steps, const std::string& error) {
    steps.UndoAll();
    outcome.error = error;
    outcome.undone = steps.undone;
    outcome.notUndone = steps.notUndone;
    Dev::Log::E(error);
}

void StoreItem::Post(StoreOutcome& outcome) {
    // Listeners are guarded by the bus; a veto handler is not.
    try {
        Qv::Events::EventManager::Instance().Post<StoreOutcome>(outcome);
    } catch (const std::exception& e) {
        Dev::Log::E(std::string("posting a store outcome failed: ") + e.what());
    }
}

void StoreItem::RegisterAndListen(IContinuous& item, IStore& store) {
    item.Register(store);
    try {
        item.StartListening(store);
    } catch (...) {
        // Guarded separately so that a std::exception from Unregister does not replace the error
        // from StartListening, which the throw below passes on.
        try {
            item.Unregister(store);
        } catch (const std::exception& e) {
            Dev::Log::E(std::string("a continuous item could not be unregistered: ") + e.what());
        }
        throw;
    }
}

}  // namespace Qv::Stores
