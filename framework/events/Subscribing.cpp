#include "framework/events/Subscribing.h"

#include <algorithm>

namespace Qv::Events {

int Subscribing::IndexOf(const std::string& name) const {
    auto it = std::find(keys.begin(), keys.end(), name);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

void Subscribing::Add(const std::string& name, bool flag) {
    if (IndexOf(name) >= 0) return;
    keys.push_back(name);
    values.push_back(flag);
}

void Subscribing::Remove(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) return;
    keys.erase(keys.begin() + i);
    values.erase(values.begin() + i);
}

bool Subscribing::TryGetValue(const std::string& name, bool& flag) const {
    int i = IndexOf(name);
    if (i < 0) {
        flag = false;
        return false;
    }
    flag = values[static_cast<size_t>(i)];
    return true;
}

void Subscribing::ChangeValue(const std::string& name, bool flag) {
    int i = IndexOf(name);
    if (i >= 0) values[static_cast<size_t>(i)] = flag;
}

void Subscribing::Subscribe(const std::string& name) {
    ChangeValue(name, true);
    Check();
}

void Subscribing::Check() {
    bool all = std::all_of(values.begin(), values.end(), [](bool v) { return v; });
    if (all && !done_ && onSubscribingDone.HasSubscribers()) {
        done_ = true;
        onSubscribingDone.Raise();
    }
}

}  // namespace Qv::Events
