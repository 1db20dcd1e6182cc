#pragma once
// Marker of every type posted on the event bus.
namespace Qv::Events {

class IEvent {
public:
    virtual ~IEvent() = default;
};

}  // namespace Qv::Events
