/*
 * Shows the host's requests as copies of two templates, one for pages and one for corner notices.
 * Open makes a page and records it; showCountdown and showStoreDialog then fill it and hand over
 * the caller's callback. Notices are found again by their title, which serves as their key. Both
 * lists hold Refs and are pruned whenever they are read, so a page or notice that goes away need
 * not report back here.
 */
#include "engine/ui/UiHostPresenter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/HostNotice.h"
#include "engine/ui/HostPage.h"
#include "engine/ui/UIPanel.h"

namespace eng::ui {
namespace {

constexpr const char* kUiHostPresenterTag = "HostPages";
constexpr int kBaseDepth = 1000;  // above every screen of the game

}  // namespace

UiHostPresenter::UiHostPresenter(std::string pageTemplate, std::string noticeTemplate)
    : template_(std::move(pageTemplate)), noticeTemplate_(std::move(noticeTemplate)) {}

std::vector<HostNotice*> UiHostPresenter::notices() const {
    // A notice stops counting once its object is marked for destruction, before it is really gone.
    // Pruning inside a const getter is why the lists are mutable.
    std::erase_if(notices_, [](const Ref<HostNotice>& n) { return !n || n->gameObject()->destroyPending(); });
    std::vector<HostNotice*> out;
    for (const auto& n : notices_) out.push_back(n.get());
    return out;
}

std::vector<HostPage*> UiHostPresenter::pages() const {
    std::erase_if(pages_, [](const Ref<HostPage>& p) { return !p || p->gameObject()->destroyPending(); });
    std::vector<HostPage*> out;
    for (const auto& p : pages_) out.push_back(p.get());
    return out;
}

HostPage* UiHostPresenter::Open() {
    auto page = Resources::Load<Template>(template_);
    // A missing template is logged and gives null, so callers must test the result before filling
    // the page.
    if (!page) {
        Log::error(kUiHostPresenterTag, "no page template \"" + template_ + "\"; the host page is not shown");
        return nullptr;
    }
    GameObject* root = Instantiate(*page);
    DontDestroyOnLoad(root);
    HostPage* p = root->GetComponent<HostPage>();
    if (!p) p = root->AddComponent<HostPage>();
    // Counted before the new page joins the list: with none open it gets 1000, with two open 1020.
    // A template without a panel gets no depth here.
    if (auto* panel = root->GetComponent<UIPanel>()) panel->depth = kBaseDepth + static_cast<int>(pages().size()) * 10;
    pages_.emplace_back(p);
    return p;
}

void UiHostPresenter::showPlaceholder(const std::string& title) {
    // One notice per title: asking again while it shows changes nothing.
    if (placeholderShowing(title)) return;
    auto notice = Resources::Load<Template>(noticeTemplate_);
    if (!notice) {
        Log::error(kUiHostPresenterTag,
                   "no notice template \"" + noticeTemplate_ + "\"; the " + title + " is not shown");
        return;
    }
    const int slot = static_cast<int>(notices().size());
    GameObject* root = Instantiate(*notice);
    DontDestroyOnLoad(root);
    HostNotice* n = root->GetComponent<HostNotice>();
    // The template need not carry the component; one is added when it is absent.
    if (!n) n = root->AddComponent<HostNotice>();
    n->Show(title, title + " (stand-in: a phone would show one here)", slot);
    notices_.emplace_back(n);
}

void UiHostPresenter::hidePlaceholder(const std::string& title) {
    // Loops over the copy that notices() returns, so pruning notices_ during a Close cannot upset
    // the loop.
    for (HostNotice* n : notices())
        if (n->title == title) n->Close();
}

bool UiHostPresenter::placeholderShowing(const std::string& title) const {
    auto shown = notices();
    return std::any_of(shown.begin(), shown.end(), [&](HostNotice* n) { return n->title == title; });
}

void UiHostPresenter::showCountdown(const std::string& title, int seconds, std::function<void()> done) {
    HostPage* p = Open();
    if (!p) return;
    p->Show(title, "A stand-in for the phone's rewarded video.", "", "");
    // A negative time counts as zero seconds.
    p->StartCountdown(static_cast<float>(std::max(seconds, 0)), std::move(done));
}

void UiHostPresenter::showStoreDialog(const std::string& pack, const std::string& price,
                                      std::function<void()> confirm) {
    HostPage* p = Open();
    if (!p) return;
    p->Show("Store (stand-in)",
            pack + "\n" + price + "\n\nNo money is taken: on a phone, its store would take the payment.", "Buy",
            "Cancel");
    // Confirming is the only outcome wired to the caller here; no handler is set for Cancel.
    p->onConfirm = std::move(confirm);
}

}  // namespace eng::ui
