/*
 * Delivers messages to receivers, either inside the call or from a routine that waits first, and
 * finds or builds the handler behind both. Instance and Awake fill the same cache, sHandler, so a
 * handler placed in the scene and one built on demand settle on one object. The receiver table
 * belongs to the handler and has one entry per kind.
 */
#include "framework/tasks/Handler.h"

#include <exception>
#include <stdexcept>

#include "engine/GameObject.h"
#include "framework/Dev.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"

ENG_REGISTER(Handler) {}

Handler* Handler::Instance() {
    // A cached handler whose destruction is pending is passed over and a replacement looked up;
    // otherwise new routines would start on an object about to go.
    if (Handler* h = sHandler.get(); h && !h->destroyPending()) return h;
    eng::GameObject* holder = Qv::GameObjects::GameObjectHelper::FindOrNew("_Handler");
    Handler* h = Qv::Components::ComponentHelper::Get<Handler>(holder);
    sHandler = h;
    return h;
}

void Handler::Awake() {
    Handler* cached = sHandler.get();
    if (!cached || cached->destroyPending()) {
        sHandler = this;
    } else if (cached != this) {
        eng::Destroy(gameObject());
    }
    eng::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<CoroutineTask> Handler::StartCoroutineWrapper(eng::Routine routine) {
    return CoroutineTask::New(std::move(routine), true);
}

void Handler::Handle(const HandlerEvent& he) {
    if (!he) throw std::invalid_argument("Handler.Handle: no receiver");
    he(nullptr);
}

void Handler::Handle(const HandlerEvent& he, const Message& message) {
    if (!he) throw std::invalid_argument("Handler.Handle: no receiver");
    he(&message);
}

void Handler::HandleDelay(HandlerEvent he, float time) { StartRoutine(CoroutineHandleDelay(std::move(he), nullptr, time)); }

void Handler::HandleDelay(HandlerEvent he, Message message, float time) {
    StartRoutine(CoroutineHandleDelay(std::move(he), std::make_shared<Message>(std::move(message)), time));
}

eng::Routine Handler::CoroutineHandleDelay(HandlerEvent he, std::shared_ptr<Message> message, float time) {
    co_yield eng::WaitSeconds{time};
    // An empty receiver is passed over silently here, where Handle throws.
    if (!he) co_return;
    try {
        // Null when the delivery was set up without a message, the same as Handle without one.
        he(message.get());
    } catch (const std::exception& e) {
        Dev::Log::E(std::string("Handler: delayed message failed: ") + e.what());
    } catch (...) {
        Dev::Log::E("Handler: delayed message failed: unknown error");
    }
}

// An empty he is stored as an entry too; SendMessage then finds it and calls nothing.
void Handler::AddHandlerEvent(int what, HandlerEvent he) { handlerEventMap[what] = std::move(he); }

void Handler::RemoveHandlerEvent(int what) { handlerEventMap.erase(what); }

Handler::HandlerEvent Handler::GetHandlerEvent(int what) const {
    auto it = handlerEventMap.find(what);
    return it == handlerEventMap.end() ? HandlerEvent{} : it->second;
}

void Handler::Clear() { handlerEventMap.clear(); }

void Handler::SendMessage(int what) {
    auto it = handlerEventMap.find(what);
    if (it == handlerEventMap.end()) return;
    HandlerEvent he = it->second;  // the receiver may change the table
    he(nullptr);
}

void Handler::SendMessage(const Message& message) {
    auto it = handlerEventMap.find(message.what);
    if (it == handlerEventMap.end()) return;
    // A receiver that removes or replaces its own kind would otherwise destroy the list of
    // callables while it is being walked.
    HandlerEvent he = it->second;
    he(&message);
}
