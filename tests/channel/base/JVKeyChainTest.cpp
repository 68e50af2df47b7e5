/*
 * Checks text storage under a key in the secure store: a second save replaces the first, keys
 * don't affect each other, and a deleted key reads as nothing.
 */
#include <gtest/gtest.h>

#include "channel/base/JVKeyChain.h"
#include "platform/base/SecureStore.h"
#include "tests/channel/support/ChannelTest.h"

class JVKeyChainTest : public testsupport::ChannelTest {};

TEST_F(JVKeyChainTest, SaveLoadDelete) {
    EXPECT_FALSE(JVKeyChain::load("k"));
    EXPECT_TRUE(JVKeyChain::save("k", "first"));
    EXPECT_TRUE(JVKeyChain::save("k", "second"));
    EXPECT_TRUE(JVKeyChain::save("other", "中文"));
    EXPECT_EQ(JVKeyChain::load("k"), "second");
    EXPECT_EQ(JVKeyChain::load("other"), "中文");
    // One item per key: service and account are both the key.
    EXPECT_TRUE(base::SecureStore::shared().load("k", "k"));
    JVKeyChain::deleteKeyData("k");
    EXPECT_FALSE(JVKeyChain::load("k"));
    EXPECT_EQ(JVKeyChain::load("other"), "中文");
}

TEST_F(JVKeyChainTest, ItemThatHoldsNoTextReadsAsNothing) {
    // Writes past JVKeyChain straight into the store, so the item exists but can't be decoded as
    // saved text. Loading gives nothing instead of the raw bytes.
    ASSERT_TRUE(base::SecureStore::shared().add("k", "k", "raw bytes, not an archive"));
    EXPECT_FALSE(JVKeyChain::load("k"));
    EXPECT_FALSE(JVKeyChain::save("k", "\xff not UTF-8"));
}
