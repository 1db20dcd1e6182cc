#pragma once
// A wrapping current index over a list of items.
#include <vector>

namespace Qv::UI {

template <typename T>
class IUISelector {
public:
    virtual ~IUISelector() = default;
    // The item at index, or null outside the list.
    virtual T* GetItem(int index) = 0;
    virtual T* Current() = 0;
    virtual T* Next() = 0;
    virtual T* Last() = 0;
    virtual T* Goto(int index) = 0;
    virtual std::vector<T>* Items() = 0;
    virtual void SetItems(std::vector<T> items) = 0;
    virtual int CurrentIndex() const = 0;
    virtual void SetCurrentIndex(int index) = 0;
};

}  // namespace Qv::UI
