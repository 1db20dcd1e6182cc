#pragma once
// The wrap of the lists' current index: past the end is the first item, before
// the start the last; nothing in between is reduced (7 on three items gives 0,
// not 1).
namespace Qv::UI {

class ListIndex {
public:
    static int Wrap(int index, int count) {
        if (index >= count) return 0;
        if (index < 0) return count - 1;
        return index;
    }
};

}  // namespace Qv::UI
