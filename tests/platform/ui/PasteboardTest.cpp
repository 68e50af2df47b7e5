/*
 * Checks the shared pasteboard in its two modes: keeping the text itself, or passing reads and
 * writes to a connected clipboard.
 */
#include <gtest/gtest.h>

#include "platform/ui/Pasteboard.h"
#include "tests/support/PlatformTest.h"

using ui::Pasteboard;

class PasteboardTest : public testsupport::PlatformTest {};

TEST_F(PasteboardTest, KeepsTheLastStringInMemory) {
    auto& board = Pasteboard::general();
    EXPECT_EQ(board.string(), "");
    board.setString("设备码 0123-ABCD");
    EXPECT_EQ(board.string(), "设备码 0123-ABCD");
    board.setString("");
    EXPECT_EQ(board.string(), "");
}

TEST_F(PasteboardTest, AConnectedClipboardTakesReadsAndWrites) {
    auto& board = Pasteboard::general();
    board.setString("before");
    std::string clipboard = "from the desktop";
    board.connect([&] { return clipboard; }, [&](const std::string& text) { clipboard = text; });
    EXPECT_EQ(board.string(), "from the desktop");
    board.setString("copied");
    EXPECT_EQ(clipboard, "copied");

    // From here on the board leaves the local clipboard string alone, and the "before" text stored
    // ahead of the first connect does not come back either.
    board.connect([&] { return clipboard; }, nullptr);  // half a clipboard is none
    EXPECT_EQ(board.string(), "");
    board.setString("in memory");
    EXPECT_EQ(clipboard, "copied");
    EXPECT_EQ(board.string(), "in memory");
}
