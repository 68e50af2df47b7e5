/*
 * Checks how a review or a reply is posted: one post at a time, with the server's answer shown on
 * the given screen. post() takes its text as an argument, while sendFromBar() takes it from a
 * comment bar and empties the bar once the post is accepted, unless the text has changed
 * meanwhile. One JVPingCommit serves all rounds of a test, so each post must be answered before
 * the next round can send.
 */
#include "channel/accountcentre/JVPingCommit.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVInputView.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/TextView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVPingCommitTest : public testsupport::ChannelWalletTest {
protected:
    void SetUp() override {
        ChannelWalletTest::SetUp();
        screen = std::make_shared<ui::View>(gameWindow->bounds());
        gameWindow->addSubview(screen);
    }
    std::vector<base::Value> posts() { return requestsTo(ChannelPaths::kSdkcommentsCommit); }

    std::shared_ptr<ui::View> screen;
    JVPingCommit commit;
};

TEST_F(JVPingCommitTest, EveryAnswerShowsAndTheNextPostWaitsForIt) {
    struct Case {
        const char* name;
        Answer answer;
        base::Value reply;
        const char* shown;
    };
    // Whatever the answer, it must end the post, or the next round's post() would be refused. The
    // message is the reply's "b"; without one, and when nothing readable came back, it is the
    // general error text.
    const Case cases[] = {
        {"accepted", Answer::PlainJson, {{"a", 1}, {"b", "评论成功"}}, "评论成功"},
        {"refused", Answer::PlainJson, {{"a", 0}, {"b", "内容不能为空"}}, "内容不能为空"},
        {"refused without a message", Answer::PlainJson, {{"a", 0}}, "服务器错误"},
        {"does not decode", Answer::Undecodable, base::Value(), "服务器错误"},
        {"transport failure", Answer::TransportFailure, base::Value(), "服务器错误"},
    };
    for (const Case& c : cases) {
        const size_t before = posts().size();
        EXPECT_TRUE(commit.post("好游戏", 42, screen)) << c.name;
        EXPECT_TRUE(commit.isPosting());
        EXPECT_FALSE(commit.post("再来一条", 42, screen)) << c.name << ": one post at a time";
        ASSERT_EQ(posts().size(), before + 1) << c.name;
        EXPECT_EQ(posts().back()["content"], "好游戏");
        EXPECT_EQ(posts().back()["pid"], "42");
        answer(c.answer, c.reply);
        EXPECT_FALSE(commit.isPosting()) << c.name;
        EXPECT_TRUE(testsupport::findByText(c.shown, screen)) << c.name;
        // The last three cases show the same text, so the clock moves on between rounds to keep
        // one message from standing in for the next.
        advance(3);
    }
}

TEST_F(JVPingCommitTest, TheBarKeepsItsTextUntilTheServerTakesThePost) {
    struct Case {
        const char* name;
        Answer answer;
        base::Value reply;
        const char* left;  // in the bar after the answer
    };
    // Only "a" equal to 1 empties the bar; 2 keeps the text just as 0 does.
    const Case cases[] = {
        {"accepted", Answer::PlainJson, {{"a", 1}, {"b", "评论成功"}}, ""},
        {"refused", Answer::PlainJson, {{"a", 0}, {"b", "操作过于频繁"}}, "好游戏😀"},
        {"refused without a message", Answer::PlainJson, {{"a", 2}}, "好游戏😀"},
        {"does not decode", Answer::Undecodable, base::Value(), "好游戏😀"},
        {"lost in transport", Answer::TransportFailure, base::Value(), "好游戏😀"},
    };
    for (const Case& c : cases) {
        auto bar = JVInputView::create();
        screen->addSubview(bar);
        // Focus comes first, so that the check below shows the send itself ended the editing.
        bar->textView()->becomeFirstResponder();
        bar->textView()->setText("好游戏😀");
        EXPECT_TRUE(commit.sendFromBar(*bar, std::nullopt, screen)) << c.name;
        EXPECT_FALSE(bar->isEditingText()) << c.name << ": the keyboard goes down as the post goes";
        EXPECT_EQ(bar->plainText(), "好游戏😀") << c.name << ": the text stays while the post is under way";
        EXPECT_EQ(posts().back()["content"], "好游戏😀") << c.name;
        answer(c.answer, c.reply);
        EXPECT_EQ(bar->plainText(), c.left) << c.name;
        bar->removeFromSuperview();
        advance(3);
    }
}

TEST_F(JVPingCommitTest, ASecondTapWaitsAndTextChangedMeanwhileStays) {
    auto bar = JVInputView::create();
    screen->addSubview(bar);
    bar->textView()->setText("第一条");
    EXPECT_TRUE(commit.sendFromBar(*bar, std::nullopt, screen));
    // The accepted post carried 第一条 but the bar holds 第二条 by then, so the two do not match and the
    // bar is left alone.
    bar->textView()->setText("第二条");
    EXPECT_FALSE(commit.sendFromBar(*bar, std::nullopt, screen));
    EXPECT_EQ(bar->plainText(), "第二条") << "a tap not taken leaves the text for the next one";
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_FALSE(posts().back().contains("pid"));
    answer(Answer::PlainJson, {{"a", 1}, {"b", "评论成功"}});
    EXPECT_EQ(bar->plainText(), "第二条") << "what the player wrote after the post is not the post's to take";
}

TEST_F(JVPingCommitTest, AnAnswerAfterTheScreenWentShowsNothing) {
    commit.post("好游戏", std::nullopt, screen);
    screen->removeFromSuperview();
    // With the window's reference and this one gone, the answer finds no screen to write on. It
    // must still end the post.
    screen.reset();
    answer(Answer::PlainJson, {{"a", 1}, {"b", "评论成功"}});
    EXPECT_FALSE(testsupport::findByText("评论成功"));
    EXPECT_FALSE(commit.isPosting());
}

}  // namespace
