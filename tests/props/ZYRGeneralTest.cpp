/*
 * Pins what the static helpers of ZYRGeneral and ZYRExend return for null, blank, mixed-kind,
 * non-ASCII and very long input. Tables of cases carry the text and pattern checks, and each row
 * prints its own value or text when it fails. The image tests differ: they write documents below
 * the application's data folder and then look them up by image path, so they need the PlatformTest
 * fixture.
 */
#include <gtest/gtest.h>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "props/core/ZYRExend.h"
#include "props/core/ZYRGeneral.h"
#include "tests/support/PlatformTest.h"

TEST(ZYRGeneralTest, EmptinessAndValidity) {
    struct Case {
        base::Value value;
        bool empty;
        // True for null and for blank text, so a true result here means the value can't be used.
        // An empty array or object gives false, which is where this column parts from empty.
        bool unusable;  // zyr_isValidObject
        const char* safeString;
        const char* trimmed;
    };
    // Zero isn't empty. zyr_safeString writes numbers and truths as text, while zyr_trim answers
    // "" for them. In the last row the outer spaces go and the inner "\r\n" comes out as "\n".
    const Case cases[] = {
        {base::Value(), true, true, "", ""},
        {base::Value(" \r\n\t "), true, true, " \r\n\t ", ""},
        {base::Value(0), false, false, "0", ""},
        {base::Value(2.5), false, false, "2.5", ""},
        {base::Value(true), false, false, "1", ""},
        {base::Value::array(), true, false, "", ""},
        {base::Value::object(), true, false, "", ""},
        {base::Value(" a\r\nb "), false, false, " a\r\nb ", "a\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZYRGeneral::zyr_isEmpty(&c.value), c.empty) << c.value.dump();
        EXPECT_EQ(ZYRGeneral::zyr_isNotEmpty(&c.value), !c.empty) << c.value.dump();
        EXPECT_EQ(ZYRExend::zyr_isValidObject(&c.value), c.unusable) << c.value.dump();
        EXPECT_EQ(ZYRExend::zyr_safeString(&c.value), c.safeString) << c.value.dump();
        EXPECT_EQ(ZYRGeneral::zyr_trim(&c.value), c.trimmed) << c.value.dump();
    }
    // A null pointer is a different case from a pointer to a null value, the first row above, and
    // must read the same.
    EXPECT_TRUE(ZYRGeneral::zyr_isEmpty(nullptr));
    EXPECT_TRUE(ZYRExend::zyr_isValidObject(nullptr));
    EXPECT_EQ(ZYRExend::zyr_safeString(nullptr), "");
}

TEST(ZYRGeneralTest, TextHelpers) {
    EXPECT_TRUE(ZYRGeneral::zyr_isBeginsWith("7-1xg", "7-"));
    // "7-" does occur in "17-1", at position 1, so a plain search would wrongly pass.
    EXPECT_FALSE(ZYRGeneral::zyr_isBeginsWith("17-1", "7-"));
    EXPECT_TRUE(ZYRGeneral::zyr_isEndsWith("7-1xg", "xg"));
    EXPECT_EQ(ZYRGeneral::zyr_replaceCharcter("a-b-c", "-", "+"), "a+b+c");
    // One occurrence goes, not both; a part that doesn't occur leaves the text as it was.
    EXPECT_EQ(ZYRGeneral::zyr_removeSubString("abab", "ab"), "ab");
    EXPECT_EQ(ZYRGeneral::zyr_removeSubString("abc", "x"), "abc");
    EXPECT_EQ(ZYRGeneral::zyr_appendString("a", std::string("b")), "ab");
    EXPECT_EQ(ZYRGeneral::zyr_appendString("a", std::nullopt), "a");
    // The 1 in the list is no text and is passed over. A list that is no array, as on the next
    // line, removes nothing.
    EXPECT_EQ(ZYRGeneral::zyr_deleteSpecialCharacters("a<b>c&d", base::Value::parse(R"(["<", ">", 1, "&"])")), "abcd");
    EXPECT_EQ(ZYRGeneral::zyr_deleteSpecialCharacters("a<b", base::Value("<")), "a<b");
    // Positions count characters, not UTF-8 bytes, and the end is left out: 1 to 3 takes the
    // characters at 1 and 2.
    EXPECT_EQ(ZYRGeneral::zyr_getSubstringFrom("礼包abc", 1, 3), "包a");
    EXPECT_EQ(ZYRGeneral::zyr_getStringFromData("礼"), "礼");
    // The bytes 0xff and 0xfe never occur in UTF-8, so there is no text to give back.
    EXPECT_EQ(ZYRGeneral::zyr_getStringFromData("\xff\xfe"), std::nullopt);
}

TEST(ZYRGeneralTest, DisplayLengthCountsWideCharactersTwice) {
    struct Case {
        const char* text;
        size_t length;
    };
    // The lengths fit a sum of 1 per ASCII character and 2 per wide one, halved and rounded up:
    // "abc" is 3, giving 2, and "a礼" is 1 + 2, also giving 2. The emoji takes two UTF-16 units, so
    // it counts as two wide characters.
    const Case cases[] = {{"", 0}, {"a", 1}, {"ab", 1}, {"abc", 2}, {"礼包", 2}, {"a礼", 2}, {"😀", 2}};
    for (const Case& c : cases) EXPECT_EQ(ZYRGeneral::zyr_unicodeLengthOfString(c.text), c.length) << c.text;
}

TEST(ZYRGeneralTest, EmailAndAddressPatterns) {
    struct Case {
        const char* text;
        bool email;
        bool url;
    };
    // The last part of an email's domain is refused with one letter and with five, and passes with
    // three. An address needs something before "://" and no space after it.
    const Case cases[] = {
        {"a.b_c%d+e-f@mail.example.com", true, false},
        {"a@b.c", false, false},
        {"a@b.comcn", false, false},
        {"https://x.test/a?b=1", false, true},
        {"a_b://x", false, true},  // "_" lies between "Z" and "a"
        {"https://x y", false, false},
        {"://x", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZYRGeneral::zyr_isValidEmail(c.text), c.email) << c.text;
        EXPECT_EQ(ZYRGeneral::zyr_isValidUrl(c.text), c.url) << c.text;
    }
    // A matcher that recurses for each character could run out of stack on texts this long. The
    // email ends in a dot, so it fails only at its very end, after the long parts have matched.
    const std::string longAddress = "https://cdn.test/" + std::string(30000, 'a') + ".png";
    EXPECT_TRUE(ZYRGeneral::zyr_isValidUrl(longAddress));
    EXPECT_FALSE(ZYRGeneral::zyr_isValidEmail(std::string(30000, 'a') + "@" + std::string(30000, 'b') + ".com."));
}

TEST(ZYRGeneralTest, MeasuresTextInItsFont) {
    const ui::Font font = ui::Font::systemFont(12);
    const ui::Size line = ZYRGeneral::sizeWithString("礼包领取", font);
    EXPECT_GT(line.width, 0);
    // The width is a whole number, so it can serve as a wrapping width below.
    EXPECT_EQ(line.width, static_cast<int>(line.width));
    // Three times the text in the width of one can't fit on a single line.
    const double wrapped = ZYRGeneral::zyr_heightForFont("礼包领取礼包领取礼包领取", font, line.width);
    EXPECT_GE(wrapped, 2 * line.height);
    // The same text needs more lines than the height allows, so the result stops at the bound,
    // here with no font given.
    const ui::Size bounded = ZYRGeneral::zyr_sizeForFont("礼包领取礼包领取礼包领取", std::nullopt, {line.width, line.height},
                                                         ui::LineBreakMode::WordWrapping);
    EXPECT_EQ(bounded.height, line.height);
}

class ZYRGeneralImageTest : public testsupport::PlatformTest {
protected:
    // Creates the folders first, since relative may name one that doesn't exist yet. The content
    // is no real image; the tests compare paths only.
    void writeDocument(const std::string& relative) {
        const std::filesystem::path path = base::AppData::documents() / relative;
        base::Files::createDirectories(path.parent_path());
        base::Files::writeAtomically(path, "png");
    }
};

TEST_F(ZYRGeneralImageTest, ReplacedImageIsTheFirstMatchingDocument) {
    // With no matching document the path comes back unchanged.
    EXPECT_EQ(ZYRGeneral::zyr_getUpdateImageStr("VADUVIVO.bundle/luck/img_luck"), "VADUVIVO.bundle/luck/img_luck");
    // "b" is written before "a", yet "a" is found, so the order of writing doesn't decide.
    writeDocument("other__img_other.png");
    writeDocument("b/menu__img_luck.png");
    writeDocument("a/stem__img_luck.png");
    const std::string documents = base::AppData::documents().string();
    EXPECT_EQ(ZYRGeneral::zyr_getUpdateImageStr("VADUVIVO.bundle/luck/img_luck"), documents + "/a/stem__img_luck.png");
    // Without a "/" the name is the path without its first character.
    EXPECT_EQ(ZYRGeneral::zyr_getUpdateImageStr("ximg_other"), documents + "/other__img_other.png");
    // Documents exist by now, and an empty path still must not match one of them.
    EXPECT_EQ(ZYRGeneral::zyr_getUpdateImageStr(""), "");
}
