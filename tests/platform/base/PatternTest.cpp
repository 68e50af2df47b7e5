#include "platform/base/Pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kAddress[] = R"([a-zA-z]+://[^\s]*)";

}  // namespace

TEST(PatternTest, MatchesTheWholeText) {
    struct Case {
        const char* pattern;
        std::string text;
        bool matches;
    };
    const Case cases[] = {
        {kAddress, "https://example.test/a?b=1", true},
        {kAddress, "see https://example.test", false},
        {kAddress, "https://example.test/a b", false},
        {"^(?=.*\\d)(?=.*[a-z]).{6,}$", "abc123", true},
        {"^(?=.*\\d)(?=.*[a-z]).{6,}$", "abcdef", false},
        {"[0-9]+(\\.[0-9]*)?|\\.[0-9]+", "12.5", true},
        {"[0-9]+(\\.[0-9]*)?|\\.[0-9]+", ".5", true},
        {"[0-9]+(\\.[0-9]*)?|\\.[0-9]+", "1.2.3", false},
        {"[0-9]{11}", "13800000001\n", false},  // "$" and the end never skip a final line break
        {"^[0-9]+$", "1\n", false},
        {"[0-9]*", "", true},
        {"a", std::string("a\0b", 3), false},  // the whole text, NUL included
        {"(", "(", false},                     // a broken pattern matches nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::Pattern(c.pattern).matchesWhole(c.text), c.matches) << c.pattern << " on " << c.text;
    }
    EXPECT_FALSE(base::Pattern("(").isValid());
    EXPECT_TRUE(base::Pattern(kAddress).isValid());
}

// Long outside text neither exhausts the stack nor runs away: a long address is
// matched in bounded work, and a pattern that would need more than the limits
// allow gives no match instead.
TEST(PatternTest, LongTextIsMatchedWithinTheLimits) {
    const base::Pattern address(kAddress);
    for (const size_t length : {30000u, 1000000u}) {
        EXPECT_TRUE(address.matchesWhole("https://cdn.test/" + std::string(length, 'a') + ".png")) << length;
        EXPECT_FALSE(address.matchesWhole("https://cdn.test/" + std::string(length, 'a') + " x")) << length;
        EXPECT_FALSE(address.matchesWhole(std::string(length, 'h'))) << length;
    }
    const base::Pattern alternation("(a|b)*c");
    EXPECT_TRUE(alternation.matchesWhole("abababc"));
    EXPECT_FALSE(alternation.matchesWhole(std::string(100000, 'a') + "c")) << "past the depth limit";
    const base::Pattern nested("(a+)+[bc]");
    EXPECT_FALSE(nested.matchesWhole(std::string(64, 'a'))) << "nested repeats end in bounded work";
    EXPECT_TRUE(nested.matchesWhole("aaab"));
}
