/*
 * Tests the sub-account screen: loading the list, adding a sub-account, renaming one and expanding
 * a row. The fixture reaches the screen by way of the centre's first page, so a list request is
 * already waiting when a test begins, and answerList() fills the table from rows(). Adds and
 * renames go to endpoints of their own and ask for the list again when they succeed or when the
 * answer is lost, which is why the tests keep count of list requests. Several requests can be
 * waiting at once, so the order in which they are answered matters.
 */
#include "channel/accountcentre/JVSuSubNameVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuSuNameCell.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

class JVSuSubNameVCTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
        // The screen is pushed from the profile page, so that page gets its data first. advance(1)
        // lets the push finish before the top of the stack is read.
        answerProfile();
        mine()->goToSubNameVC();
        advance(1);
        screen = std::dynamic_pointer_cast<JVSuSubNameVC>(mine()->navigationController()->topViewController());
        ASSERT_TRUE(screen);
    }
    // One row with a role and a last use, and one with empty role texts and a lasttime of "0", so
    // both looks of a cell are at hand. The usernames differ from the nicknames, which shows later
    // which of the two a rename sends.
    static Value rows() {
        return Value::array({{{"rolename", "剑影"}, {"zonename", "双线1服"}, {"rolelevel", "56"},
                              {"lasttime", "1765700000"}, {"nickname", "小号1"}, {"username", "demo01_1"}},
                             {{"rolename", ""}, {"zonename", ""}, {"rolelevel", ""}, {"lasttime", "0"},
                              {"nickname", "打金号"}, {"username", "demo01_2"}}});
    }
    void answerList(const Value& list = rows()) {
        replyTo(ChannelPaths::kSdkhomeMyxiaohao, {{"a", 1}, {"b", "获取成功"}, {"c", list}});
        // The table needs a layout pass after new data, or cell() would look at rows that are not
        // laid out yet.
        screen->view()->layoutIfNeeded();
    }
    size_t listRequests() { return requestsTo(ChannelPaths::kSdkhomeMyxiaohao).size(); }
    std::shared_ptr<JVSuSuNameCell> cell(long row) {
        return std::dynamic_pointer_cast<JVSuSuNameCell>(screen->tableView->cellForRowAtIndexPath({0, row}));
    }
    // Confirms the open alert with name typed into its field.
    void confirmAlert(const std::string& name) {
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert);
        // Both the add and the rename alert have exactly one field, and front() below depends on
        // there being one.
        ASSERT_EQ(alert->textFields().size(), 1u);
        alert->textFields().front()->setText(name);
        EXPECT_TRUE(alert->tapActionWithTitle("确认"));
        advance(1);
    }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuSubNameVC> screen;
};

TEST_F(JVSuSubNameVCTest, TheListIsAskedForOnLoadAndFillsTheRows) {
    ASSERT_EQ(listRequests(), 1u);
    // Compares the whole parameter object, so an extra key fails the test just as a missing one
    // does.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeMyxiaohao).front(),
              Value({{"username", "demo01"}, {"gid", "game1"}, {"cpsId", "cps1"}, {"appid", "app1"}}));
    EXPECT_EQ(screen->nameL->text(), "demo01");
    answerList();
    ASSERT_EQ(screen->tableView->numberOfRowsInSection(0), 2);
    auto first = cell(0);
    EXPECT_EQ(first->nameL->text(), "小号1");
    EXPECT_FALSE(first->lastL->isHidden());
    EXPECT_EQ(first->roleL->text(), "角色名：剑影");
    EXPECT_EQ(first->levelL->text(), "等级：56");
    EXPECT_EQ(first->serverL->text(), "区服：双线1服");
    // The role, level and server labels are filled even while the row is collapsed; the arrow
    // merely reveals them.
    EXPECT_TRUE(first->titlesView->isHidden());
}

TEST_F(JVSuSubNameVCTest, TheLastUsedMarkFollowsTheTextsTruth) {
    // The mark goes by whether the value is filled in, not by its being a time: "0", an empty text
    // and null hide it, while "yes" shows it.
    const std::pair<Value, bool> cases[] = {{"1765700000", true}, {"0", false}, {"", false}, {nullptr, false},
                                            {"yes", true}};
    for (const auto& [lasttime, shown] : cases) {
        // Every round asks for a list of its own, because an answer needs a request that is
        // waiting.
        screen->loadData();
        answerList(Value::array({{{"nickname", "小号1"}, {"username", "demo01_1"}, {"lasttime", lasttime}}}));
        EXPECT_EQ(!cell(0)->lastL->isHidden(), shown) << lasttime;
    }
}

TEST_F(JVSuSubNameVCTest, ARefusedListIsSilentAndAFailedOneSaysSo) {
    answerList();
    // A refusal and a failure both keep the two rows already there. They differ in the toast: the
    // refusal's message is not shown, the failure is announced.
    screen->loadData();
    replyTo(ChannelPaths::kSdkhomeMyxiaohao, {{"a", 0}, {"b", "登录已过期"}});
    EXPECT_FALSE(toastShows("登录已过期"));
    EXPECT_EQ(screen->dataSource.size(), 2u);
    screen->loadData();
    failRequest(ChannelPaths::kSdkhomeMyxiaohao);
    EXPECT_TRUE(toastShows("服务器错误"));
    EXPECT_EQ(screen->dataSource.size(), 2u);
    screen->loadData();
    // This answer is accepted but has no c, which counts as a list of no rows, unlike the refusal
    // above.
    replyTo(ChannelPaths::kSdkhomeMyxiaohao, {{"a", 1}, {"b", "获取成功"}});
    EXPECT_TRUE(screen->dataSource.empty()) << "an accepted list without rows empties the table";
}

TEST_F(JVSuSubNameVCTest, NamesOfOneToEightUnitsAreSent) {
    answerList();
    struct Case {
        const char* name;
        bool sent;
    };
    // The limit counts UTF-16 units, not characters or bytes. Eight Chinese characters are 8 units
    // and pass, nine do not; an emoji takes two units, so four make 8 and pass while five make 10
    // and are refused. Spaces count as well and are not trimmed.
    const Case cases[] = {
        {"", false},           {"一", true},          {"八个字的小号名称", true}, {"九个字的小号名称呀", false},
        {"😀😀😀😀", true},  {"😀😀😀😀😀", false}, {" 小号 ", true},
    };
    for (const Case& c : cases) {
        // Requests pile up over the rounds, so the check is on the increase and not on a fixed
        // number.
        const size_t before = requestsTo(ChannelPaths::kLoginxiaoAddxiaohao).size();
        screen->addSubName();
        advance(1);
        EXPECT_EQ(ui::AlertController::topAlert()->title(), "添加新小号");
        confirmAlert(c.name);
        const auto sent = requestsTo(ChannelPaths::kLoginxiaoAddxiaohao);
        EXPECT_EQ(sent.size(), before + (c.sent ? 1 : 0)) << c.name;
        if (c.sent) {
            EXPECT_EQ(sent.back()["x"], c.name) << "sent as typed";
            // Ends the add, so that none is left under way when the next name is tried.
            failRequest(ChannelPaths::kLoginxiaoAddxiaohao);
        } else {
            EXPECT_TRUE(toastShows("请输入有效字符")) << c.name;
        }
        // Gives the toast time to go, since the next round may expect the same text.
        advance(3);
    }
}

TEST_F(JVSuSubNameVCTest, AddingShowsTheOverlayAndFetchesTheListWhenMade) {
    answerList();
    screen->addSubNameWithName("仓库号");
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginxiaoAddxiaohao).back(),
              Value({{"z", "demo01"}, {"c", "game1"}, {"e", "cps1"}, {"f", "app1"}, {"x", "仓库号"}}));
    EXPECT_TRUE(ui::ProgressOverlay::overlayForView(screen->view()));
    // This endpoint answers with code and msg, where the list and the rename use a and b.
    replyTo(ChannelPaths::kLoginxiaoAddxiaohao, {{"code", 1}, {"msg", "添加成功"}});
    advance(1);
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(screen->view()));
    EXPECT_EQ(listRequests(), 2u);

    screen->addSubNameWithName("仓库号");
    replyTo(ChannelPaths::kLoginxiaoAddxiaohao, {{"code", 0}, {"msg", "数量已达上限"}});
    // The screen puts 小号 in front of the server's message, here 数量已达上限. A refusal changes nothing
    // on the server, so the list count stays at 2.
    EXPECT_TRUE(toastShows("小号数量已达上限"));
    EXPECT_EQ(listRequests(), 2u);
    advance(3);
    // Answers the list asked for after the first add, so that it is no longer waiting when
    // answer() below is called, which names no path.
    answerList();
    screen->addSubNameWithName("仓库号");
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that did not decode, not a bare 小号";
    // The rows on screen hold 小号1 and must not count as a hit, so this check relies on findByText
    // comparing whole texts.
    EXPECT_FALSE(toastShows("小号"));
    EXPECT_EQ(listRequests(), 2u);

    // Lost on the way back, the add may have been made: the player hears that it
    // failed, and the list shows what the server holds.
    advance(3);
    screen->addSubNameWithName("仓库号");
    failRequest(ChannelPaths::kLoginxiaoAddxiaohao);
    advance(1);
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(screen->view()));
    EXPECT_TRUE(toastShows("服务器错误"));
    EXPECT_EQ(listRequests(), 3u);
}

// An add refused with a message that says nothing (empty, blank, an object) says
// 服务器错误, not a bare "小号".
TEST_F(JVSuSubNameVCTest, AnAddRefusedWithoutWordsSaysServerError) {
    answerList();
    for (const Value& message : {Value(""), Value("  "), Value({{"reason", "full"}}), Value(nullptr)}) {
        screen->addSubNameWithName("仓库号");
        replyTo(ChannelPaths::kLoginxiaoAddxiaohao, {{"code", 0}, {"msg", message}});
        EXPECT_TRUE(toastShows("服务器错误")) << message.dump();
        EXPECT_FALSE(toastShows("小号")) << message.dump();
        advance(3);
    }
}

TEST_F(JVSuSubNameVCTest, ATapOnARowRenamesItsSubAccount) {
    answerList();
    testsupport::selectRow(*screen->tableView, {0, 1});
    advance(1);
    auto alert = ui::AlertController::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "修改小号昵称");
    EXPECT_EQ(alert->textFields().front()->text(), "") << "the field starts empty";
    confirmAlert("搬砖号");
    // xiaohao carries the username of the tapped second row, not its nickname, while username
    // stays the account that is logged in.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeEditxiaohao).back(),
              Value({{"username", "demo01"}, {"gid", "game1"}, {"appid", "app1"}, {"xiaohao", "demo01_2"},
                     {"nickname", "搬砖号"}}));
    replyTo(ChannelPaths::kSdkhomeEditxiaohao, {{"a", 1}, {"b", "修改成功"}});
    EXPECT_EQ(listRequests(), 2u);

    screen->doEditSubNameWithModel(screen->dataSource[0], "新名字");
    replyTo(ChannelPaths::kSdkhomeEditxiaohao, {{"a", 0}, {"b", "昵称已存在"}});
    EXPECT_TRUE(toastShows("昵称已存在"));
    advance(3);
    // Takes the list asked for after the accepted rename out of the way before the next two
    // attempts.
    answerList();
    screen->doEditSubNameWithModel(screen->dataSource[0], "新名字");
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that did not decode says so";
    advance(3);
    screen->doEditSubNameWithModel(screen->dataSource[0], "新名字");
    failRequest(ChannelPaths::kSdkhomeEditxiaohao);
    EXPECT_TRUE(toastShows("服务器错误"));
    // The count goes 1 on load, 2 after the accepted rename and 3 after the lost answer; the
    // refused and the undecodable one add nothing.
    EXPECT_EQ(listRequests(), 3u) << "the rename may have been made: the list is asked for again";
}

TEST_F(JVSuSubNameVCTest, OnlyTheLatestListFillsTheRows) {
    answerList();
    // Two quick renames of the second sub-account, both made: each asks for the list.
    screen->doEditSubNameWithModel(screen->dataSource[1], "一号");
    screen->doEditSubNameWithModel(screen->dataSource[1], "二号");
    // The return value is the number of requests answered, so 2 proves that the second rename was
    // sent while the first was still open.
    EXPECT_EQ(replyToEach(ChannelPaths::kSdkhomeEditxiaohao, {{"a", 1}, {"b", "修改成功"}}), 2u);
    ASSERT_EQ(listRequests(), 3u);
    // The list read after both renames answers first, the one read between them last.
    Value renamed = rows();
    renamed[1]["nickname"] = "二号";
    Value between = rows();
    between[1]["nickname"] = "一号";
    // Two list requests are waiting here. This answers the newer one and the next line the older
    // one, so a screen that took whatever came last would end up showing 一号.
    answerList(renamed);
    EXPECT_TRUE(answerOldestWaiting(ChannelPaths::kSdkhomeMyxiaohao, Value{{"a", 1}, {"b", "获取成功"}, {"c", between}}));
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(screen->dataSource[1]->nickname, "二号");
    EXPECT_EQ(cell(1)->nameL->text(), "二号");

    // An older list lost after the newer one answered says nothing of it.
    screen->loadData();
    screen->loadData();
    answerList(renamed);
    // nullopt stands for a request that got no answer at all.
    EXPECT_TRUE(answerOldestWaiting(ChannelPaths::kSdkhomeMyxiaohao, std::nullopt));
    EXPECT_FALSE(toastShows("服务器错误"));
    EXPECT_EQ(cell(1)->nameL->text(), "二号");
}

TEST_F(JVSuSubNameVCTest, TheArrowExpandsOnlyItsRowUntilTheNextList) {
    answerList();
    // Kept for the tap alone. Later checks fetch the cell again, since the table may show the row
    // in another cell object after it changes height.
    auto first = cell(0);
    testsupport::tap(first->btn);
    screen->view()->layoutIfNeeded();
    EXPECT_TRUE(screen->dataSource[0]->isShow);
    // An expanded row is 30 higher than a collapsed one, 96 against 66; the second row must keep
    // its 66.
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->tableView, {0, 0}), 96);
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->tableView, {0, 1}), 66);
    EXPECT_FALSE(cell(0)->titlesView->isHidden());
    EXPECT_TRUE(cell(0)->btn->isSelected());
    EXPECT_FALSE(ui::AlertController::topAlert()) << "the arrow does not open the rename alert";

    // The expanded state sits in isShow on the row's data object, so it goes away when a new list
    // replaces those objects.
    screen->loadData();
    answerList();
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->tableView, {0, 0}), 66) << "a new list comes collapsed";
    EXPECT_TRUE(cell(0)->titlesView->isHidden());
}

}  // namespace
