#pragma once
// The desktop host's pages drawn with the widget toolkit. Each page is a copy of a
// page template (by default "UI/HostPage") that survives scene loads and lies above
// the game's own screens; several pages stack, the newest on top. Placeholder
// adverts and feature views are no pages: the player never asked for them, so they
// are corner notices (the template "UI/HostNotice") that take no touches and fade
// by themselves; the placement counts as showing until its notice is gone.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/host/HostPresenter.h"

namespace eng::ui {

class HostNotice;
class HostPage;

class UiHostPresenter : public HostPresenter {
public:
    explicit UiHostPresenter(std::string pageTemplate = "UI/HostPage", std::string noticeTemplate = "UI/HostNotice");

    void showPlaceholder(const std::string& title) override;
    void hidePlaceholder(const std::string& title) override;
    bool placeholderShowing(const std::string& title) const override;
    void showCountdown(const std::string& title, int seconds, std::function<void()> done) override;
    void showStoreDialog(const std::string& pack, const std::string& price, std::function<void()> confirm) override;

    // The pages now open, oldest first.
    std::vector<HostPage*> pages() const;
    // The notices now shown, oldest first.
    std::vector<HostNotice*> notices() const;

private:
    // A new page on top of the others; null (logged) when the template is missing.
    HostPage* Open();

    std::string template_, noticeTemplate_;
    mutable std::vector<Ref<HostPage>> pages_;
    mutable std::vector<Ref<HostNotice>> notices_;
};

}  // namespace eng::ui
