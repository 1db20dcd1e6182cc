#pragma once
// Keeps a wrapping current index over a list of items, with no views. Items are
// unset until a subclass or caller gives them; an unset list counts as empty.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "ui/lists/IUISelector.h"
#include "ui/lists/ListIndex.h"

namespace Qv::UI {

template <typename T>
class AbsListSelector : public eng::Component, public IUISelector<T> {
public:
    T* GetItem(int index) override {
        if (!items || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
        return &(*items)[static_cast<size_t>(index)];
    }
    T* Current() override { return GetItem(CurrentIndex()); }
    T* Next() override {
        SetCurrentIndex(CurrentIndex() + 1);
        return Current();
    }
    T* Last() override {
        SetCurrentIndex(CurrentIndex() - 1);
        return Current();
    }
    T* Goto(int index) override {
        SetCurrentIndex(index);
        return Current();
    }
    std::vector<T>* Items() override { return items ? &*items : nullptr; }
    void SetItems(std::vector<T> list) override { items = std::move(list); }
    int CurrentIndex() const override { return currentIndex; }
    void SetCurrentIndex(int index) override {
        currentIndex = ListIndex::Wrap(index, items ? static_cast<int>(items->size()) : 0);
    }

protected:
    std::optional<std::vector<T>> items;
    int currentIndex = 0;
};

}  // namespace Qv::UI
