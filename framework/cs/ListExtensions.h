#pragma once
// The first item, from index 0, that the predicate accepts; T{} (none) when none
// does. The count is read again at every step, so a predicate may change the list.
#include <cstddef>
#include <vector>

namespace Qv::Cs {

class ListExtensions {
public:
    template <typename T, typename Predicate>
    static T FindOne(const std::vector<T>& list, Predicate&& predicate) {
        for (size_t i = 0; i < list.size(); ++i)
            if (predicate(list[i])) return list[i];
        return T{};
    }
};

}  // namespace Qv::Cs
