#pragma once
// Shows short messages (toasts) one at a time, each for showTime seconds of game
// time. A toast is asked for by posting a UIToastEvent on the framework's event
// bus: a Queue toast waits for those before it, a Now toast takes the screen at
// once (the toast it replaces is hidden then, and only then). Subclasses put a toast
// on screen in OnShow and take it off in OnHide; a failure there is logged and
// the queue goes on.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/SingletonScript.h"
#include "framework/events/IEvent.h"

namespace Qv::UI {

class UIToaster : public Qv::Cs::SingletonScript<UIToaster> {
    ENG_OBJECT(UIToaster, Qv::Cs::SingletonScript<UIToaster>)

    enum class UIToastType : int32_t { Now = 0, Queue = 1 };

    class UIToastEvent : public Qv::Events::IEvent {
    public:
        std::string icon;     // name of the icon to show
        std::string content;  // the message
        UIToastType toastType = UIToastType::Queue;
    };
    // The toaster keeps its own copy of each posted event; the copy is the toast.
    using Toast = std::shared_ptr<UIToastEvent>;

    float showTime = 2;  // seconds each toast stays
    std::vector<Toast> uiToastEvents;  // the queue; its head is shown or about to be
    Toast uiToastEvent;                // the toast on screen, or none

    virtual void OnShow(const UIToastEvent& toast) = 0;
    virtual void OnHide(const UIToastEvent& toast) = 0;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnToastEvent(UIToastEvent& e);
    virtual void Show(Toast toast);
    // Takes the toast off the screen and out of the queue. A toast already gone from
    // both (a replaced one whose time runs out later) is not hidden again.
    virtual void Hide(Toast toast);
    virtual eng::Routine Process(Toast toast);

private:
    std::recursive_mutex lock_;  // the queue's monitor
    bool registered_ = false;
};

}  // namespace Qv::UI
