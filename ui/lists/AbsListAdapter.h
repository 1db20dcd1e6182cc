#pragma once
// Shows a list of items as pooled child views and keeps a wrapping current index.
// The view of item i is named after the item type and i in three digits (Card000,
// Card001, ...). Views are made on demand and never destroyed: a shorter list
// hides the surplus views, a longer one shows them again before making new ones.
// Items are unset until a subclass or caller gives them; an unset list counts as
// empty.
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/Dev.h"
#include "framework/TypeNames.h"
#include "ui/common/UiTree.h"
#include "ui/lists/ListIndex.h"

namespace Qv::UI {

template <typename T>
class AbsListAdapter : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>>& Views() { return views; }
    void SetViews(std::vector<eng::Ref<eng::GameObject>> v) { views = std::move(v); }
    std::vector<T>* Items() { return items ? &*items : nullptr; }
    void SetItems(std::vector<T> list) { items = std::move(list); }

    // The item at index, or null outside the list (or with no list).
    T* GetItem(int index) {
        if (!items || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
        return &(*items)[static_cast<size_t>(index)];
    }
    int GetItemCount() const { return items ? static_cast<int>(items->size()) : 0; }
    int GetViewCount() const { return static_cast<int>(views.size()); }

    // The parent of the views: the adapter's own object by default.
    virtual eng::Transform* GetTransform() { return transform(); }
    // The pooled view at index, or null outside the pool.
    virtual eng::GameObject* GetView(int index) {
        if (index < 0 || index >= GetViewCount()) return nullptr;
        return views[static_cast<size_t>(index)].get();
    }
    // The pooled view at index shown again, or a new one from newView() pooled there;
    // either way named for the index. A negative index has no view: std::out_of_range.
    virtual eng::GameObject* GetOrNewView(int index) {
        if (index < 0) throw std::out_of_range("no view at index " + std::to_string(index));
        eng::GameObject* view = nullptr;
        if (index < GetViewCount()) {
            view = views[static_cast<size_t>(index)].get();
            if (!view) throw std::runtime_error("the pooled view " + std::to_string(index) + " was destroyed");
            UiTree::SetActiveRecursively(view, true);
        } else {
            view = newView();
            AddView(index, view);
        }
        view->setName(ViewName(index));
        return view;
    }
    // Fills every item's view, then hides the surplus views. A failing item is logged
    // and the next one follows.
    virtual void Reset() {
        const int count = GetItemCount();
        for (int i = 0; i < count; ++i) FillGuarded(i);
        for (int i = count; i < GetViewCount(); ++i) RemoveView(i);
    }
    // The same, one item per frame, then one surplus view per frame from the last
    // down; a routine for the caller to run.
    virtual eng::Routine ResetC() {
        for (int i = 0; i < GetItemCount(); ++i) {
            FillGuarded(i);
            co_yield eng::NextFrame{};
        }
        for (int i = GetViewCount() - 1; i >= GetItemCount(); --i) {
            RemoveView(i);
            co_yield eng::NextFrame{};
        }
    }
    // A new empty object at the local origin; subclasses copy their template instead.
    virtual eng::GameObject* newView() {
        auto* g = new eng::GameObject();
        ResetLocal(g);
        return g;
    }
    // Fills the view from item index.
    virtual void ResetView(int index, eng::GameObject* view) = 0;

    void AddView(eng::GameObject* view) { AddView(GetViewCount(), view); }
    // Pools the view at index under GetTransform(), at the local origin, named for
    // the index; a view already pooled is left where it is.
    void AddView(int index, eng::GameObject* view) {
        if (!view) return;
        for (const auto& v : views)
            if (v.get() == view) return;
        view->transform()->SetParent(GetTransform(), false);
        ResetLocal(view);
        const int at = index < 0 ? 0 : (index > GetViewCount() ? GetViewCount() : index);
        views.insert(views.begin() + at, eng::Ref<eng::GameObject>(view));
        view->setName(ViewName(index));
    }
    // Hides the view at index and everything under it; it stays pooled.
    void RemoveView(int index) {
        if (eng::GameObject* v = GetView(index)) UiTree::SetActiveRecursively(v, false);
    }

    virtual int CurrentIndex() const { return currentIndex; }
    virtual void SetCurrentIndex(int index) { currentIndex = ListIndex::Wrap(index, GetItemCount()); }
    virtual T* Current() { return GetItem(CurrentIndex()); }
    virtual T* Next() {
        SetCurrentIndex(CurrentIndex() + 1);
        return Current();
    }
    virtual T* Last() {
        SetCurrentIndex(CurrentIndex() - 1);
        return Current();
    }
    virtual T* Goto(int index) {
        SetCurrentIndex(index);
        return Current();
    }

    std::string ViewName(int index) const {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03d", index);
        return Qv::SimpleTypeName<T>() + digits;
    }

protected:
    std::vector<eng::Ref<eng::GameObject>> views;
    std::optional<std::vector<T>> items;
    int currentIndex = 0;

private:
    void FillGuarded(int i) {
        try {
            eng::GameObject* view = GetOrNewView(i);
            ResetView(i, view);
        } catch (const std::exception& e) {
            Dev::Log::E("list item " + std::to_string(i) + ": " + e.what());
        }
    }
    static void ResetLocal(eng::GameObject* g) {
        eng::Transform* t = g->transform();
        t->setLocalPosition({0, 0, 0});
        t->setLocalRotation(eng::Quaternion{1, 0, 0, 0});
        t->setLocalScale({1, 1, 1});
    }
};

}  // namespace Qv::UI
