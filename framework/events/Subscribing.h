#pragma once
// A latch that raises onSubscribingDone once every named participant has reported.
// Names and flags are kept in two parallel lists, as the framework's ordered
// dictionary keeps them (Add keeps the first value of a key; ChangeValue never adds).
#include <string>
#include <vector>

#include "framework/events/Callbacks.h"

namespace Qv::Events {

class Subscribing {
public:
    using OnSubscribingDone = Callbacks<>;

    OnSubscribingDone onSubscribingDone;

    void Add(const std::string& name, bool flag);
    void Remove(const std::string& name);
    bool TryGetValue(const std::string& name, bool& flag) const;
    void ChangeValue(const std::string& name, bool flag);

    // Sets the flag of name (a name never added is left alone), then Check().
    void Subscribe(const std::string& name);
    // Raises onSubscribingDone once, the first time every flag is true (true with
    // none) while someone is subscribed.
    void Check();
    bool done() const { return done_; }

protected:
    std::vector<std::string> keys;
    std::vector<bool> values;

private:
    int IndexOf(const std::string& name) const;
    bool done_ = false;
};

}  // namespace Qv::Events
