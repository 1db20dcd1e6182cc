#pragma once
// Something made of pages, one of which is current.
namespace Qv::UI {

class IUIIndicator;

class IUIPage {
public:
    virtual ~IUIPage() = default;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual int PageCount() = 0;
    virtual int CurrentPage() = 0;
    virtual IUIIndicator* GetIndicator() = 0;
    virtual void SetIndicator(IUIIndicator* indicator) = 0;
};

}  // namespace Qv::UI
