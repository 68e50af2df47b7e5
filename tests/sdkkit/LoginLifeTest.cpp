/*
 * Tests LoginLife, which ties marks and closings to one login and settles both when end() is
 * called. Marks answer whether their login has ended; closings registered with closeAtEnd run at
 * the end, each only while its shared object is alive. The cases pin the order inside an end:
 * marks first, then the listener, then the closings, newest first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdkkit/LoginLife.h"

TEST(LoginLifeTest, AnEndEndsTheMarksMadeBeforeItOnly) {
    LoginLife life;
    const LoginLife::Mark none;
    const LoginLife::Mark first = life.mark();
    EXPECT_FALSE(first.ended());
    life.end();
    const LoginLife::Mark second = life.mark();
    EXPECT_TRUE(first.ended());
    EXPECT_FALSE(second.ended());
    life.end();
    EXPECT_TRUE(second.ended());
    EXPECT_FALSE(none.ended()) << "a request of no login outlives every login";
}

TEST(LoginLifeTest, TheEndClosesWhatItsLoginShowsNewestFirstAndWhatIsGoneNot) {
    LoginLife life;
    std::vector<std::string> closed;
    auto sheet = std::make_shared<int>(1);
    auto centre = std::make_shared<int>(2);
    auto window = std::make_shared<int>(3);
    life.closeAtEnd(sheet, [&] { closed.push_back("sheet"); });
    life.closeAtEnd(centre, [&] { closed.push_back("centre"); });
    life.closeAtEnd(window, [&] { closed.push_back("window"); });
    // This drops the only shared owner, so the test also shows that registering a closing does not
    // keep its object alive.
    centre.reset();  // closed by the player before the end
    life.end();
    EXPECT_EQ(closed, (std::vector<std::string>{"window", "sheet"}));

    closed.clear();
    life.end();
    EXPECT_TRUE(closed.empty()) << "the next login starts with nothing to close";
}

// The closing runs inside end() and registers another one. That one must wait for the second end,
// so closes goes 1 and then 2; running it in the first end would close a screen of the new login.
TEST(LoginLifeTest, WhatAClosingOpensBelongsToTheNextLogin) {
    LoginLife life;
    auto screen = std::make_shared<int>(1);
    auto opened = std::make_shared<int>(2);
    LoginLife::Mark markDuringTheEnd;
    int closes = 0;
    life.closeAtEnd(screen, [&] {
        ++closes;
        markDuringTheEnd = life.mark();
        life.closeAtEnd(opened, [&] { ++closes; });
    });
    life.end();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(markDuringTheEnd.ended());
    life.end();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(markDuringTheEnd.ended());
}

// Another layer whose login ends with this one hears the end inside it: every mark
// of the login has ended by then, and nothing of it has closed yet.
TEST(LoginLifeTest, TheEndListenerHearsEachEndAfterItsMarksAndBeforeItsClosings) {
    LoginLife life;
    std::vector<std::string> heard;
    const LoginLife::Mark request = life.mark();
    auto screen = std::make_shared<int>(1);
    life.closeAtEnd(screen, [&] { heard.push_back("closed"); });
    life.setEndListener([&] { heard.push_back(request.ended() ? "heard, its requests ended" : "heard too early"); });
    life.end();
    EXPECT_EQ(heard, (std::vector<std::string>{"heard, its requests ended", "closed"}));
    life.end();
    // The first end adds two entries and the second only the listener's, since the closing was
    // used up by the first.
    EXPECT_EQ(heard.size(), 3u) << "every end is heard";
}
