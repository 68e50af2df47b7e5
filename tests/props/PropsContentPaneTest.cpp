/*
 * Tests the registry that turns a pane kind, an orientation and a menu id into a page, and the
 * pane that shows this page as row 0 of its table. Going down, the pane hands the cell the role,
 * the menu id, the models and the sub index; RecordingPage writes them down. Coming up, a page's
 * events reach the pane's handler block, which the fixture records with code, datum and queue.
 * Most tests work on a small registry of their own, but one fills the shared standard table in
 * place, so its pages remain there for later tests in the process.
 */
#include "props/screens/PropsContentPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Window.h"
#include "props/games/GamePages.h"
#include "props/gifts/PropsGiftPages.h"
#include "props/mall/MallPages.h"
#include "props/privilege/PropsPrivilegePages.h"
#include "props/rewards/RewardPages.h"
#include "props/screens/PropsTierCells.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPlaceholderPageCell.h"
#include "tests/support/UiTest.h"

namespace {

using Kind = PropsPageRegistry::Kind;

// A page that records what the pane handed it and raises events on demand.
class RecordingPage : public PropsPageCell {
public:
    using PropsPageCell::PropsPageCell;
    using PropsPageCell::sendEvent;

    // Both overloads end in bind(). The value -1 marks a call without a sub index, so a test can
    // see which overload the pane chose.
    void binDataWithEvent(const std::string& menuId, const MenuModels& data) override { bind(menuId, data, -1); }
    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override {
        bind(menuId, data, subViewIndex);
    }

    std::vector<std::string> menuIds;
    long subViewIndex = -1;
    // Empty until the first bind, which tells a page that was never bound from one bound with a
    // role.
    std::optional<std::string> roleAtBind;
    std::optional<std::string> title;  // of the page's own model
    bool raiseInsideBind = false;

private:
    void bind(const std::string& menuId, const MenuModels& data, long sub) {
        menuIds.push_back(menuId);
        subViewIndex = sub;
        // Read during the bind and not later, so a pane that sets the role only after binding
        // would be found out.
        roleAtBind = userInfo().role_id;
        auto model = modelFor<PropsPageHeader>(menuId, data);
        // Without a model for this menu the title is cleared, so a reused cell does not keep the
        // title of the menu before.
        title = model ? model->title : std::nullopt;
        // Comes last, so the record above is complete by the time a handler runs.
        if (raiseInsideBind) sendEvent(PropsEventReload, std::string("inside"));
    }
};

std::shared_ptr<PropsPageHeader> modelTitled(const std::string& title) {
    auto model = std::make_shared<PropsPageHeader>();
    model->title = title;
    return model;
}

// Several entries share one cell type and differ only in name, so the name proves which entry was
// chosen. Menu 6 is added before 3, 4 and 5 to let the listing test tell order of id from order of
// adding. The portrait panes get no base here.
PropsPageRegistry testRegistry() {
    PropsPageRegistry registry;
    registry.add(Kind::Gifts, true, {6}, PropsPageRegistry::page<RecordingPage>("LandscapeCharge"));
    registry.add(Kind::Gifts, false, {6}, PropsPageRegistry::page<RecordingPage>("PortraitCharge"));
    registry.add(Kind::Gifts, true, {3, 4, 5}, PropsPageRegistry::page<RecordingPage>("LandscapePrivilege"));
    registry.add(Kind::Mall, true, {11}, PropsPageRegistry::page<RecordingPage>("LandscapeCabinet"));
    registry.setBase(Kind::Gifts, true, PropsPageRegistry::page<PropsPageCell>("LandscapeGiftBase"));
    registry.setBase(Kind::Mall, true, PropsPageRegistry::page<PropsPageCell>("LandscapeMallBase"));
    return registry;
}

struct RegistryCase {
    Kind kind;
    bool landscape;
    std::string menuId;
    std::string page;
};

TEST(PropsPageRegistryTest, ChoosesThePageByKindOrientationAndMenuId) {
    const PropsPageRegistry registry = testRegistry();
    // Ids are compared as numbers, so "06" finds the page of 6. Negative, non-numeric and empty
    // ids go to the base, and so does an id registered only for the other kind.
    const RegistryCase cases[] = {
        {Kind::Gifts, true, "6", "LandscapeCharge"},
        {Kind::Gifts, false, "6", "PortraitCharge"},
        {Kind::Gifts, true, "06", "LandscapeCharge"},
        {Kind::Gifts, true, "4", "LandscapePrivilege"},
        {Kind::Gifts, true, "11", "LandscapeGiftBase"},
        {Kind::Gifts, true, "-6", "LandscapeGiftBase"},
        {Kind::Gifts, true, "abc", "LandscapeGiftBase"},
        {Kind::Gifts, true, "", "LandscapeGiftBase"},
        {Kind::Mall, true, "11", "LandscapeCabinet"},
        {Kind::Mall, true, "6", "LandscapeMallBase"},
        {Kind::Mall, false, "11", "PropsPageCell"},  // no base set: a bare page cell
    };
    for (const RegistryCase& c : cases) {
        EXPECT_EQ(registry.pageFor(c.kind, c.landscape, c.menuId).name, c.page) << c.menuId;
    }
}

TEST(PropsPageRegistryTest, TheMallFamilyRegistersItsPagesForBothOrientations) {
    // A copy, so the mall pages registered next do not enter the shared standard table.
    PropsPageRegistry registry = PropsPageRegistry::standard();
    registerMallPages(registry);
    // The last case shows that ids are filed by kind: menu 11 has a mall page, yet the gift pane
    // still shows its base.
    const RegistryCase cases[] = {
        {Kind::Mall, true, "11", "VZResourceCabinetCell"},   {Kind::Mall, false, "11", "VZPorResourceCabinetCell"},
        {Kind::Mall, true, "12", "VZWelfareTurnTableCell"},  {Kind::Mall, false, "12", "VZPorWelfareTurnTableCell"},
        {Kind::Mall, true, "13", "VZSuperTurnTableCell"},    {Kind::Mall, false, "13", "VZPorSuperTurnTableCell"},
        {Kind::Mall, true, "14", "VZSponsorVIPPropsCell"},   {Kind::Mall, false, "14", "VZPorSponsorVIPPropsCell"},
        {Kind::Mall, true, "15", "VZBugTurnTableCell"},      {Kind::Mall, false, "15", "VZPorBugTurnTableCell"},
        {Kind::Gifts, true, "11", "VZRightViewCell"},
    };
    for (const RegistryCase& c : cases) {
        EXPECT_EQ(registry.pageFor(c.kind, c.landscape, c.menuId).name, c.page) << c.menuId;
    }
}

TEST(PropsPageRegistryTest, ListsTheBaseFirstAndEveryPageOnce) {
    const PropsPageRegistry registry = testRegistry();
    std::vector<std::string> names;
    // The privilege page is registered for three ids but listed once. The base leads, then the
    // pages follow by menu id, 3 before 6, although 6 was added first.
    for (const auto& page : registry.pages(Kind::Gifts, true)) names.push_back(page.name);
    EXPECT_EQ(names, (std::vector<std::string>{"LandscapeGiftBase", "LandscapePrivilege", "LandscapeCharge"}));
}

TEST(PropsPageRegistryTest, TheQuestionnaireIsRegisteredByThePrivilegeFamily) {
    const PropsPageRegistry::Page none = PropsPageRegistry::page<PropsPageCell>("none");
    // Private tier cells keep this registration away from the standard ones, which another test
    // checks.
    PropsTierCells tierCells(none, none);
    // One empty registry for each family, so what is found in it can only come from that family.
    PropsPageRegistry gifts;
    PropsGiftPages::registerPages(gifts);
    PropsPageRegistry privilege;
    PropsPrivilegePages::registerPages(privilege, tierCells);
    EXPECT_EQ(gifts.questionnaire(true).name, "PropsPageCell") << "the gift screens' bare base";
    EXPECT_EQ(gifts.questionnaire(false).name, "PropsPageCell");
    EXPECT_EQ(privilege.questionnaire(true).name, "VZQuestionnAireCell");
    EXPECT_EQ(privilege.questionnaire(false).name, "VZPorQuestionnAireCell");
}

TEST(PropsPageRegistryTest, StandardTableShowsEveryFamilysPages) {
    // Held by reference, unlike the copy in the mall test, so these registrations change the table
    // that the whole process shares. The order of the calls matters here, as the checks after each
    // one look for the pages it adds.
    PropsPageRegistry& registry = PropsPageRegistry::standard();
    PropsGiftPages::registerPages(registry);
    PropsGiftPages::registerPages(registry);  // again: nothing changes
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "7").name, "VZJHLimitBuyCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "7").name, "VZPorJHLimitBuyCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "2").name, "VZLimiltTimeGiftCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "2").name, "VZPorLimiltTimeGiftCell");
    RewardPages::registerPages(registry, PropsTierCells::standard());
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "6").name, "VZTotalChargeCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "6").name, "VZPorTotalChargeCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "8").name, "VZOnlineWelfareCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "8").name, "VZPorOnlineWelfareCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "10").name, "VZHolidayWelfareCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "10").name, "VZPorHolidayWelfareCell");
    // Registering the reward pages also fills in a tier cell, in the object passed along and not
    // in the registry.
    EXPECT_EQ(PropsTierCells::standard().totalCharge().name, "VZPorTotalChargeRightCell");
    PropsPrivilegePages::registerPages(registry, PropsTierCells::standard());
    // One page serves these three menus in each orientation.
    for (const char* id : {"3", "4", "5"}) {
        EXPECT_EQ(registry.pageFor(Kind::Gifts, true, id).name, "VZJHPrivilegeCell") << id;
        EXPECT_EQ(registry.pageFor(Kind::Gifts, false, id).name, "VZPorPrivilegeCell") << id;
    }
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "18").name, "VZJHLargeBillCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "18").name, "VZJHPorLargeBillCell");
    // The second tier cell, which the privilege family supplies in the same way.
    EXPECT_EQ(PropsTierCells::standard().privilege().name, "VZPorPrivilegeRightCell");
    EXPECT_EQ(registry.questionnaire(true).name, "VZQuestionnAireCell");
    EXPECT_EQ(registry.questionnaire(false).name, "VZPorQuestionnAireCell");
    registerGamePages(registry);
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "19").name, "VZJHLuckyCardCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "19").name, "VZJHPorLuckyCardCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "20").name, "VZJHInfiniteRechargeCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "20").name, "VZJHPorInfiniteRechargeCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, true, "9").name, "VZDayWelfareCell");
    EXPECT_EQ(registry.pageFor(Kind::Gifts, false, "9").name, "VZPorDayWelfareCell");
    for (bool landscape : {true, false}) {
        std::vector<std::string> names;
        for (const auto& page : registry.pages(Kind::Gifts, landscape)) names.push_back(page.name);
        // The questionnaire is found through a call of its own and not by a menu id, yet it must
        // be listed with the other pages. Exactly one entry means that it is neither forgotten nor
        // listed twice.
        EXPECT_EQ(std::count(names.begin(), names.end(), registry.questionnaire(landscape).name), 1)
            << "the pane's table knows the questionnaire page";
    }
    // Every gift menu has a page of its own; the stand-in is left for none.
    for (bool landscape : {true, false}) {
        for (const char* id : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "18", "19", "20"}) {
            EXPECT_NE(registry.pageFor(Kind::Gifts, landscape, id).name, "PropsPlaceholderPageCell") << id;
        }
        // Ids without a page must land on a base, and the placeholder must not have become that
        // base.
        for (const char* id : {"0", "1", "11", "17", "21", "-2", "x"}) {
            EXPECT_NE(registry.pageFor(Kind::Gifts, landscape, id).name, "PropsPlaceholderPageCell") << id;
        }
        EXPECT_NE(registry.pageFor(Kind::Mall, landscape, "6").name, "PropsPlaceholderPageCell");
    }
}

class PropsContentPaneTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = makeKeyWindow();
        // makePane() hands this role to the pane before a test binds, so the page can already read
        // it in its first bind.
        role.role_id = "R-1";
        // Two titled models, so a page that takes the wrong entry shows the wrong title. Menu 8
        // has no entry, which some tests depend on.
        data = {{"2", modelTitled("限时礼包")}, {"6", modelTitled("累计充值")}};
    }

    std::shared_ptr<PropsContentPane> makePane(Kind kind, bool landscape) {
        // The registry is passed when the pane is made, so a test that needs other pages changes
        // the member before it calls makePane().
        auto pane = std::make_shared<PropsContentPane>(kind, landscape, registry);
        pane->tableView()->setFrame({0, 0, 667, 375});
        window->addSubview(pane->tableView());
        pane->setUserInfo(role);
        // The block captures the fixture, which lives longer than the panes made in a test's body.
        pane->setEventHandlerBlock([this](long code, const std::any& datum) {
            const base::Queue* queue = base::Queue::current();
            // Code that runs outside a queue has no current queue; in these tests that counts as
            // the main one.
            onMain.push_back(!queue || queue == &base::Dispatch::main());
            codes.push_back(code);
            data_.push_back(datum);
        });
        return pane;
    }

    // Gives null when the row holds another cell type, which one test uses as its proof that a
    // page was not chosen.
    template <typename Cell>
    static std::shared_ptr<Cell> rowOf(PropsContentPane& pane) {
        return std::dynamic_pointer_cast<Cell>(pane.tableView()->cellForRowAtIndexPath({0, 0}));
    }

    // GoogleTest builds a new fixture for each test, so a change to this registry ends with the
    // test that made it.
    PropsPageRegistry registry = testRegistry();
    std::shared_ptr<ui::Window> window;
    VZJSuperRoleModel role;
    PropsContentPane::MenuModels data;
    std::vector<long> codes;
    std::vector<std::any> data_;
    // Runs in step with codes and data_: one entry per event, at the same index.
    std::vector<bool> onMain;
};

TEST_F(PropsContentPaneTest, BindsTheRoleMenuIdAndSubIndexToThePageOfTheMenu) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 2);
    auto page = rowOf<RecordingPage>(*pane);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->reuseIdentifier(), "LandscapeCharge");
    EXPECT_EQ(page->menuIds, std::vector<std::string>{"6"});
    EXPECT_EQ(page->subViewIndex, 2);
    EXPECT_EQ(page->roleAtBind, "R-1");
    EXPECT_EQ(page->title, "累计充值");
    // A gift row is 8 points shorter than the 375-point table; a mall row fills it.
    EXPECT_EQ(pane->tableView()->rectForRowAtIndexPath({0, 0}).height(), 367);
}

TEST_F(PropsContentPaneTest, BindingTheSameMenuAgainReconfiguresTheSameCell) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 0);
    auto first = rowOf<RecordingPage>(*pane);
    pane->bindViewWithEvent("6", data, 1);
    // The same object must come back: a second bind configures the existing cell and does not
    // build a new one, so state held by the page survives.
    EXPECT_EQ(rowOf<RecordingPage>(*pane), first);
    // Two entries mean that the page was bound once for each call, with no extra bind in between.
    EXPECT_EQ(first->menuIds, (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(first->subViewIndex, 1);
}

TEST_F(PropsContentPaneTest, AMenuWithoutAPageShowsTheBaseCellOfTheKind) {
    auto pane = makePane(Kind::Gifts, true);
    // The pane is kept through the loop, so each id also has to replace the binding of the one
    // before.
    for (const char* id : {"11", "0", "-3", "abc"}) {
        pane->bindViewWithEvent(id, data, 0);
        auto row = pane->tableView()->cellForRowAtIndexPath({0, 0});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->reuseIdentifier(), "LandscapeGiftBase") << id;
    }
}

TEST_F(PropsContentPaneTest, TheMallPaneBindsWithoutASubIndexAndTakesItsOwnOrientation) {
    auto landscape = makePane(Kind::Mall, true);
    landscape->bindViewWithEvent("11", data);
    auto page = rowOf<RecordingPage>(*landscape);
    ASSERT_NE(page, nullptr);
    // The mall pane uses the overload without a sub index, which the page records as -1.
    EXPECT_EQ(page->subViewIndex, -1);
    EXPECT_EQ(landscape->tableView()->rectForRowAtIndexPath({0, 0}).height(), 375);

    auto portrait = makePane(Kind::Mall, false);
    portrait->bindViewWithEvent("11", data);
    // The registry has mall menu 11 for landscape only, so the portrait pane shows a bare page
    // cell and the cast fails. The orientation is the one given to the constructor; the table has
    // the same wide frame in both cases.
    EXPECT_EQ(rowOf<RecordingPage>(*portrait), nullptr);
}

TEST_F(PropsContentPaneTest, ThePlaceholderReadsOnlyItsOwnMenu) {
    // The stand-in of menus without a page of their own, whichever families the
    // standard table holds by now.
    registry = PropsPageRegistry::standard();
    // Sends menus 6 and 8 to the placeholder even if the standard table has real pages for them by
    // now. The member is a copy, so that table stays unchanged.
    registry.add(Kind::Gifts, true, {6, 8}, PropsPageRegistry::page<PropsPlaceholderPageCell>("PropsPlaceholderPageCell"));
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 0);
    auto cell = rowOf<PropsPlaceholderPageCell>(*pane);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "#6  累计充值");
    pane->bindViewWithEvent("8", data, 0);
    // There is no model for menu 8, so only the number is left; the title of menu 6 must not
    // linger. The pointer from the first bind still serves because the row reuses its cell.
    EXPECT_EQ(cell->text(), "#8");
}

TEST_F(PropsContentPaneTest, ForwardsEveryCodeWithItsDatum) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 0);
    auto page = rowOf<RecordingPage>(*pane);
    for (long code : {0L, 1L, 7L, 8L, 9L, 42L}) page->sendEvent(code, std::string("datum ") + std::to_string(code));
    // No drain is needed: an event raised on the main thread reaches the handler before
    // sendEvent() returns.
    EXPECT_EQ(codes, (std::vector<long>{0, 1, 7, 8, 9, 42}));
    ASSERT_EQ(data_.size(), 6u);
    // Index 2 belongs to the third code sent, 7, so the datum has stayed with its code.
    EXPECT_EQ(std::any_cast<std::string>(data_[2]), "datum 7");
}

TEST_F(PropsContentPaneTest, MovesAnEventRaisedOffTheMainQueueToIt) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 0);
    auto page = rowOf<RecordingPage>(*pane);
    std::vector<long> codesInLoaderBlock;
    // Capturing the local vector by reference works because drain() below runs this block before
    // the test returns.
    base::Dispatch::loader().async([this, page, &codesInLoaderBlock] {
        page->sendEvent(PropsEventReload, std::string("6"));
        // A copy taken right after the event was raised. It must be empty, as the handler may not
        // run on the loader queue.
        codesInLoaderBlock = codes;
    });
    drain();
    EXPECT_TRUE(codesInLoaderBlock.empty());
    EXPECT_EQ(codes, std::vector<long>{PropsEventReload});
    // One event, delivered once, and on the main queue.
    EXPECT_EQ(onMain, std::vector<bool>{true});
}

TEST_F(PropsContentPaneTest, DropsAnEventOnceThePaneIsGone) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("6", data, 0);
    auto page = rowOf<RecordingPage>(*pane);
    // The window holds the table, so it has to let go as well before the pane can really
    // disappear. The test keeps the page alive by itself.
    pane->tableView()->removeFromSuperview();
    pane.reset();
    page->sendEvent(PropsEventReload);
    // The first event was raised directly and this one comes from another queue, so both routes to
    // the handler are tried without a pane.
    base::Dispatch::loader().async([page] { page->sendEvent(PropsEventReload); });
    drain();
    EXPECT_TRUE(codes.empty());
}

TEST_F(PropsContentPaneTest, AnEventRaisedInsideTheFirstBindIsLost) {
    // Added before the pane is made, since the pane receives the registry in its constructor.
    registry.add(Kind::Gifts, true, {8}, PropsPageRegistry::page<RecordingPage>("LandscapeOnline"));
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("8", data, 0);
    auto page = rowOf<RecordingPage>(*pane);
    page->raiseInsideBind = true;
    EXPECT_TRUE(codes.empty());
    pane->bindViewWithEvent("8", data, 0);  // a reused cell reaches the same pane
    // The event has arrived although nothing was drained after the bind, so it was delivered while
    // the page was still binding.
    EXPECT_EQ(codes, std::vector<long>{PropsEventReload});
}

}  // namespace

namespace {

struct DayWelfareCase {
    std::vector<std::string> extraIds;  // none: the key is missing
    long subIndex;
    std::string page;
};

TEST_F(PropsContentPaneTest, TheDayWelfareMenuShowsTheSubPageTheExtraMenusList) {
    registry.add(Kind::Gifts, true, {9}, PropsPageRegistry::page<RecordingPage>("DayWelfare"));
    // The questionnaire is set apart from the menu ids; only menu 9 with a suitable extra list
    // leads to it.
    registry.setQuestionnaire(true, PropsPageRegistry::page<RecordingPage>("Questionnaire"));
    // The sub index picks an entry of the extra list, and "21" stands for the questionnaire. With
    // "211" and "21", index 1 shows it, while 0, 2 and -1 show the day welfare page. When "21" is
    // the only entry, the questionnaire appears even for index 5. Lists without "21" keep the day
    // welfare page.
    const DayWelfareCase cases[] = {
        {{"211", "21"}, 0, "DayWelfare"},  {{"211", "21"}, 1, "Questionnaire"}, {{"211", "21"}, 2, "DayWelfare"},
        {{"211", "21"}, -1, "DayWelfare"}, {{"21"}, 0, "Questionnaire"},        {{"21"}, 5, "Questionnaire"},
        {{"211"}, 1, "DayWelfare"},        {{"7"}, 1, "DayWelfare"},            {{}, 1, "DayWelfare"},
    };
    for (const DayWelfareCase& c : cases) {
        // Starts as an array, so a case without ids hands over an empty list and not a null value.
        base::Value extra = base::Value::array();
        for (const std::string& id : c.extraIds) extra.push_back({{"id", id}, {"title", "x"}});
        // Written before the bind, because the choice of page depends on it. Each case overwrites
        // the list of the one before.
        base::UserDefaults::standard().setObject(VZJHPropsGiftsViewModel::kExtraMenuArray, extra);
        auto pane = makePane(Kind::Gifts, true);
        pane->bindViewWithEvent("9", data, c.subIndex);
        // Checks the pane's choice first and the displayed row after it, so a failure shows
        // whether the choice or the table went wrong.
        EXPECT_EQ(pane->cellClassWithEvent().name, c.page) << c.extraIds.size() << " " << c.subIndex;
        auto row = pane->tableView()->cellForRowAtIndexPath({0, 0});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->reuseIdentifier(), c.page);
        // Clears the shared window for the next case's table.
        pane->tableView()->removeFromSuperview();
    }
}

}  // namespace
