// The click route: a widget's click reaches every page listener of its scene, and
// the built-in action runs only when the page that subscribed last leaves it.
#include <gtest/gtest.h>

#include "engine/ui/UiDriver.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/route/UIActionHandler.h"
#include "ui/route/UIButtonListenner.h"
#include "ui/route/UISwitcher.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/VexaToggle.h"
#include "ui/widgets/VexaTogglePage.h"

using Qv::UI::UIAction;
using eng::ui::UiDriver;

// A page that knows the names in `mine` and records every click it sees.
class RecordingPage : public UIButtonListenner {
    ENG_OBJECT(RecordingPage, UIButtonListenner)
    std::vector<std::string> mine;
    // One entry for each click in order, repeats included, so comparing it with a one-name list
    // also proves that the page was asked only once.
    std::vector<std::string> seen;
    // The name is recorded before the page decides, so clicks it does not claim are seen too.
    // Returning true claims the click; whether that stops the built-in action depends on the
    // page's place among the subscribers.
    bool ButtonClick(Qv::UI::UIEvent* button) override {
        const std::string& n = button->gameObject()->name();
        seen.push_back(n);
        return std::find(mine.begin(), mine.end(), n) != mine.end();
    }
};
ENG_REGISTER(RecordingPage) {}

namespace {

class RouteTest : public UiTest {
protected:
    // Pages subscribe in the order they are made, so the page from the latest call is the one
    // whose answer counts. Its names are filled in after the component is added; until then it
    // claims nothing.
    RecordingPage* Page(const std::string& name, std::vector<std::string> mine) {
        auto* page = Child(name)->AddComponent<RecordingPage>();
        page->mine = std::move(mine);
        return page;
    }
    // Placed 300 above the row of buttons, away from the points where the tests click.
    eng::GameObject* Panel(const std::string& name) { return Child(name, nullptr, {0, 300, 0}); }
};

TEST_F(RouteTest, TheLastSubscribedPageDecidesWhetherTheBuiltInActionRuns) {
    auto* panel = Panel("Shop");
    panel->SetActive(false);
    // The panel starts hidden, so it is put in the list by hand; ShowPanel can then find it by
    // name without a search of the scene.
    UISwitcher::GetInstance()->gameObjects.emplace_back(panel);
    Button("Open", {0, 0, 0}, UIAction::ShowPanel, "Shop");
    struct Case {
        const char* what;
        std::vector<std::string> first, second;  // names each page claims
        bool shown;
    };
    // The middle row tells "the last answer counts" from "any claim counts": A returns true, B
    // then returns false, and the panel still opens.
    const Case cases[] = {
        {"no page claims it", {}, {}, true},
        {"the first page claims it, the last does not", {"Open"}, {}, true},
        {"the last page claims it", {}, {"Open"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case has opened the panel. Left open, it would fail the last case, which
        // expects it to stay hidden.
        panel->SetActive(false);
        auto* a = Page("A", c.first);
        auto* b = Page("B", c.second);
        ASSERT_TRUE(UiDriver::Click("Open")) << UiDriver::lastError();
        EXPECT_EQ(panel->activeSelf(), c.shown);
        // Both pages saw the click, whichever claimed it.
        EXPECT_EQ(a->seen, std::vector<std::string>{"Open"});
        EXPECT_EQ(b->seen, std::vector<std::string>{"Open"});
        // Both pages go at once, so the next case starts with no old subscriber and its own B is
        // again the last.
        eng::DestroyImmediate(a->gameObject());
        eng::DestroyImmediate(b->gameObject());
    }
}

TEST_F(RouteTest, WithNoPageEveryActionRunsOnTheSwitcher) {
    auto* panelA = Panel("PanelA");
    auto* panelB = Panel("PanelB");
    auto* popup = Child("Popup", nullptr, {0, -300, 0});
    auto* sw = UISwitcher::GetInstance();
    // The lists are replaced as a whole, so they hold just these objects whatever was there
    // before.
    sw->gameObjects = {eng::Ref<eng::GameObject>(panelA), eng::Ref<eng::GameObject>(panelB)};
    sw->popups = {eng::Ref<eng::GameObject>(popup)};
    Button("ShowA", {-200, 0, 0}, UIAction::ShowPanel, "PanelA");
    Button("HideA", {-100, 0, 0}, UIAction::HidePanel, "PanelA");
    Button("ShowPop", {0, 0, 0}, UIAction::ShowPopup, "Popup");
    Button("HidePop", {100, 0, 0}, UIAction::HidePopup, "Popup");
    // Names a real panel on purpose: a Custom action must leave it alone even though the name
    // could be found.
    Button("Nothing", {200, 0, 0}, UIAction::Custom, "PanelB");

    ASSERT_TRUE(UiDriver::Click("ShowA"));
    EXPECT_TRUE(panelA->activeSelf());
    // PanelB was active when it was made, so finding it off shows that opening PanelA closed it.
    EXPECT_FALSE(panelB->activeSelf());
    EXPECT_EQ(sw->current.get(), panelA);
    // Hiding comes first because the popup is still active from its creation; the show that
    // follows then has a real change to make.
    ASSERT_TRUE(UiDriver::Click("HidePop"));
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_TRUE(UiDriver::Click("ShowPop"));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(sw->current.get(), panelA) << "popups never become the current panel";
    ASSERT_TRUE(UiDriver::Click("HideA"));
    EXPECT_FALSE(panelA->activeSelf());
    ASSERT_TRUE(UiDriver::Click("Nothing"));
    EXPECT_FALSE(panelB->activeSelf());
}

TEST_F(RouteTest, TheFirstClickGivesTheSceneItsSwitcherEvenWhenAPageHandlesIt) {
    Page("A", {"Mine"});
    // No object has the name "Nowhere". The page claims the click, so the built-in action that
    // would look for it does not run.
    Button("Mine", {0, 0, 0}, UIAction::ShowPanel, "Nowhere");
    eng::GameObject* ui = eng::GameObject::Find("_UI");
    ASSERT_NE(ui, nullptr);
    // The object "_UI" exists before any click but has no switcher yet, so the one found after the
    // click must have been added by it.
    EXPECT_EQ(ui->GetComponent<UISwitcher>(), nullptr);
    ASSERT_TRUE(UiDriver::Click("Mine"));
    EXPECT_NE(ui->GetComponent<UISwitcher>(), nullptr);
    // The router sits on the same "_UI" object as the switcher.
    EXPECT_EQ(ui->GetComponent<UIActionHandler>(), UIActionHandler::Instance());
}

TEST_F(RouteTest, ARouterOfAnUnloadedSceneCountsAsNone) {
    // Held as a Ref because it is asked about after its scene has gone: it then tests as false,
    // where a raw pointer would dangle.
    const eng::Ref<UIActionHandler> first = UIActionHandler::Instance();
    ASSERT_TRUE(first);
    engine->NewScene("Next");
    EXPECT_FALSE(first) << "went with its scene";
    const eng::Ref<UIActionHandler> second = UIActionHandler::Instance();
    ASSERT_TRUE(second);
    // The ids are compared, not the addresses: the first router no longer exists, and a new object
    // could be given the same memory.
    EXPECT_NE(second.id(), first.id());
    EXPECT_EQ(second->gameObject()->name(), "_UI");
}

TEST_F(RouteTest, APageDestroyedBeforeItsSceneIsNoLongerAsked) {
    auto* gone = Page("Gone", {"Open"});
    auto* stays = Page("Stays", {});
    auto* panel = Panel("Shop");
    panel->SetActive(false);
    UISwitcher::GetInstance()->gameObjects.emplace_back(panel);
    Button("Open", {0, 0, 0}, UIAction::ShowPanel, "Shop");
    // The page goes while its scene lives on, so its subscription has to end with the page and
    // cannot wait for the scene to be unloaded.
    eng::DestroyImmediate(gone->gameObject());
    ASSERT_TRUE(UiDriver::Click("Open"));
    EXPECT_EQ(stays->seen, std::vector<std::string>{"Open"});
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(RouteTest, ASubscriberErrorEndsTheClickBeforeTheBuiltInAction) {
    auto* panel = Panel("Shop");
    panel->SetActive(false);
    UISwitcher::GetInstance()->gameObjects.emplace_back(panel);
    Button("Open", {0, 0, 0}, UIAction::ShowPanel, "Shop");
    // Subscribed straight on the router, without a page, to throw in the middle of the click.
    UIActionHandler::Instance()->onHandleAction.add(
        [](UIAction, const std::string&, Qv::UI::UIEvent*) -> bool { throw std::runtime_error("page broke"); });
    // Stands for someone listening to the widget itself. It must stay false, since the error ends
    // the click before these listeners are told.
    bool heard = false;
    eng::GameObject::Find("Open")->GetComponent<VexaClick>()->onClick.add(
        [&](eng::GameObject*, const std::any&) { heard = true; });
    // The result is not checked here, only what the click left behind.
    UiDriver::Click("Open");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(heard);
    // The exception does not come out of Click; it ends as at least one line in the log.
    EXPECT_FALSE(logs.lines().empty());
}

// The shop search: tab openers of the dialog, replaced by the page's own, and the
// dialog's toggles bound to them by name.
TEST_F(RouteTest, FindshopBindsTheTabsAndThePagesOwnOpenersWin) {
    auto* dialog = Child("ShopDialog");
    auto* dialogCash = Child("tab_cash", dialog)->AddComponent<ShopOpen>();
    auto* dialogPower = Child("tab_power", dialog)->AddComponent<ShopOpen>();
    auto* energy = Child("Toggle_Energy", dialog)->AddComponent<VexaToggle>();
    auto* coin = Child("Toggle_Coin", dialog)->AddComponent<VexaToggle>();
    auto* pageObj = Child("Page");
    auto* ownCash = Child("my_cash_button", pageObj)->AddComponent<ShopOpen>();
    // Added last on purpose. The fields are read straight afterwards with no frame in between, so
    // the search runs while the component is being added, and every opener and toggle must already
    // be there.
    auto* page = pageObj->AddComponent<RecordingPage>();
    EXPECT_EQ(page->shop.get(), dialog->transform());
    EXPECT_EQ(page->cash.get(), ownCash);
    EXPECT_EQ(page->power.get(), dialogPower);
    // Neither the dialog nor the page has a diamond opener, and the field simply stays empty.
    EXPECT_EQ(page->diamond.get(), nullptr);
    // The power opener gets "Toggle_Energy" and the cash opener "Toggle_Coin": the names differ on
    // the two sides, so renaming either toggle would break its binding.
    EXPECT_EQ(dialogPower->t.get(), energy);
    EXPECT_EQ(ownCash->t.get(), coin);
    // The dialog's own cash opener lost to the page's, and only the winner is bound to a toggle.
    EXPECT_EQ(dialogCash->t.get(), nullptr);
}

TEST_F(RouteTest, ToggleNotifyOpensTheShopButLeavesTabPagesAndToggleChildrenAlone) {
    auto* dialog = Child("ShopDialog");
    auto* body = Child("Body", dialog);
    auto* toggle = Child("Toggle_Coin", body);
    toggle->AddComponent<VexaToggle>();
    auto* toggleChild = Child("on", toggle);
    auto* tabPage = Child("CoinPage", body);
    tabPage->AddComponent<VexaTogglePage>();
    auto* pageRow = Child("Row", tabPage);
    auto* page = Child("Page")->AddComponent<RecordingPage>();
    // Everything is switched off one by one, so each flag found on below was set by toggleNotify
    // and not left over from creation.
    for (auto* g : {dialog, body, toggle, toggleChild, tabPage, pageRow}) g->SetActive(false);
    page->toggleNotify(dialog->transform());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(body->activeSelf());
    // A toggle is switched on itself but nothing below it is, and a tab page stays off together
    // with its rows. Which of them show is left as it was.
    EXPECT_TRUE(toggle->activeSelf());
    EXPECT_FALSE(toggleChild->activeSelf());
    EXPECT_FALSE(tabPage->activeSelf());
    EXPECT_FALSE(pageRow->activeSelf());
    // closeShop works on the page's shop field, so it is pointed at the dialog here.
    page->shop = dialog->transform();
    page->closeShop();
    EXPECT_FALSE(dialog->activeSelf());
    // Closing switches off the objects inside the dialog as well, not just the dialog itself.
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(RouteTest, ASceneWithoutAShopLeavesTheTabsEmpty) {
    auto* page = Child("Page")->AddComponent<RecordingPage>();
    EXPECT_EQ(page->shop.get(), nullptr);
    page->closeShop();  // nothing to close, and no failure
    EXPECT_EQ(page->cash.get(), nullptr);
}

}  // namespace
