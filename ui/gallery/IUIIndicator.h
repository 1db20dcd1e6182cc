#pragma once
// A page indicator (dots under a carousel and the like), refreshed by its pages.
namespace Qv::UI {

class IUIPage;

class IUIIndicator {
public:
    virtual ~IUIIndicator() = default;
    virtual void SetPage(IUIPage* page) = 0;
    virtual IUIPage* GetPage() = 0;
    virtual void Refresh() = 0;
};

}  // namespace Qv::UI
