#include <gtest/gtest.h>

#include "platform/host/DemoWalk.h"

using host::DemoWalk;

TEST(DemoWalkTest, ParsesStepsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto steps = DemoWalk::parse(
        "# the walk\r\nwait 1.5\n\npage login\ntap 同意\nscreenshot out/a b.png\nexit\nscheme weixin\nbackground\n"
        "foreground\ntype demo01\npage-loaded 30\nscroll 我的预约\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 11u);
    EXPECT_EQ((*steps)[8].verb, "type");
    EXPECT_EQ((*steps)[8].argument, "demo01");
    EXPECT_EQ((*steps)[0].verb, "wait");
    EXPECT_EQ((*steps)[0].argument, "1.5");
    EXPECT_EQ((*steps)[2].argument, "同意");
    EXPECT_EQ((*steps)[3].argument, "out/a b.png");
    EXPECT_EQ((*steps)[4].verb, "exit");
    EXPECT_EQ((*steps)[5].argument, "weixin");
    EXPECT_EQ((*steps)[7].verb, "foreground");
    EXPECT_EQ((*steps)[7].argument, "");
    EXPECT_EQ((*steps)[9].verb, "page-loaded");
    EXPECT_EQ((*steps)[9].argument, "30");
    EXPECT_EQ((*steps)[10].verb, "scroll");
    EXPECT_EQ((*steps)[10].argument, "我的预约");
}

TEST(DemoWalkTest, RefusesUnknownStepsMissingArgumentsAndBadWaits) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "line 1: unknown step \"jump\""},
        {"wait 1\ntap", "line 2: \"tap\" needs an argument"},
        {"scheme", "line 1: \"scheme\" needs an argument"},
        {"type", "line 1: \"type\" needs an argument"},
        {"scroll", "line 1: \"scroll\" needs an argument"},
        {"wait soon", "line 1: \"wait\" needs a number of seconds"},
        {"wait -1", "line 1: \"wait\" needs a number of seconds"},
        {"page-loaded", "line 1: \"page-loaded\" needs an argument"},
        {"page-loaded soon", "line 1: \"page-loaded\" needs a number of seconds"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DemoWalk::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
