/*
 * Wraps each escaped text in a call f('...') and reads the literal back, expecting the same text
 * and a literal that closes just where the wrapper closes it, so no text can end it early.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/web/ScriptString.h"
#include "tests/support/ScriptLiteral.h"

TEST(ScriptStringTest, EscapedTextReadsBackIntactAndCannotEndTheString) {
    const std::string texts[] = {
        "O'Neil\\", "'); alert(1); ('", "a\\'b", "line\nbreak\r", "sep\u2028par\u2029end", "\"quoted\" 中文 😀", "\\u0027",
    };
    for (const std::string& text : texts) {
        const std::string script = "f('" + web::escapeForSingleQuotes(text) + "')";
        bool endsAtTheEnd = false;
        EXPECT_EQ(testsupport::singleQuotedLiteral(script, "f('", &endsAtTheEnd), text) << script;
        EXPECT_TRUE(endsAtTheEnd) << script;
    }
}
