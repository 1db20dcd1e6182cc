#pragma once
// A latch that raises onSubscribingDone once every named participant has reported:
// names and their flags in the framework's ordered dictionary.
#include <string>

#include "framework/TarnelDictionary.h"
#include "framework/events/Callbacks.h"

namespace Qv::Events {

class Subscribing : public TarnelDictionary<std::string, bool> {
public:
    using OnSubscribingDone = Callbacks<>;

    OnSubscribingDone onSubscribingDone;

    // Sets the flag of name (a name never added is left alone), then Check().
    void Subscribe(const std::string& name);
    // Raises onSubscribingDone once, the first time every flag is true (true with
    // none) while someone is subscribed.
    void Check();
    bool done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace Qv::Events
