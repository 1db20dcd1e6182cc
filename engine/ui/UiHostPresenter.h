#pragma once
// The desktop host's pages drawn with the widget toolkit. Each page is a copy of a
// page template (by default "UI/HostPage") that survives scene loads and lies above
// the game's own screens; several pages stack, the newest on top.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/host/HostPresenter.h"

namespace eng::ui {

class HostPage;

class UiHostPresenter : public HostPresenter {
public:
    explicit UiHostPresenter(std::string pageTemplate = "UI/HostPage");

    void showPlaceholder(const std::string& title) override;
    void hidePlaceholder(const std::string& title) override;
    bool placeholderShowing(const std::string& title) const override;
    void showCountdown(const std::string& title, int seconds, std::function<void()> done) override;
    void showStoreDialog(const std::string& pack, const std::string& price, std::function<void()> confirm) override;

    // The pages now open, oldest first.
    std::vector<HostPage*> pages() const;

private:
    // A new page on top of the others; null (logged) when the template is missing.
    HostPage* Open();

    std::string template_;
    mutable std::vector<Ref<HostPage>> pages_;
};

}  // namespace eng::ui
