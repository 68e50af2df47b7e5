#include <gtest/gtest.h>

#include <filesystem>

#include "core/VZJHKeyChain.h"
#include "platform/base/AppData.h"
#include "platform/base/SecureStore.h"
#include "tests/support/PlatformTest.h"

class VZJHKeyChainTest : public testsupport::PlatformTest {};

TEST_F(VZJHKeyChainTest, QueryNamesOneGenericPasswordItemPerDomain) {
    const base::Value query = VZJHKeyChain::getKeychainQueryMap("D");
    EXPECT_EQ(query, base::Value({{"class", "genericPassword"},
                                  {"service", "D"},
                                  {"account", "D"},
                                  {"accessible", "afterFirstUnlock"}}));
}

TEST_F(VZJHKeyChainTest, StoreReadDelete) {
    EXPECT_FALSE(VZJHKeyChain::getDataWithServiceDomain("D"));
    EXPECT_TRUE(VZJHKeyChain::setData("first", "D"));
    EXPECT_TRUE(VZJHKeyChain::setData("second", "D"));
    EXPECT_TRUE(VZJHKeyChain::setData("中文", "E"));
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain("D"), "second");
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain("E"), "中文");
    // The item holds an archive, not the bare text.
    EXPECT_NE(base::SecureStore::shared().load("D", "D"), "second");
    EXPECT_TRUE(VZJHKeyChain::deleteDataWithServiceDomain("D"));
    EXPECT_FALSE(VZJHKeyChain::deleteDataWithServiceDomain("D"));
    EXPECT_FALSE(VZJHKeyChain::getDataWithServiceDomain("D"));
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain("E"), "中文");
}

TEST_F(VZJHKeyChainTest, ItemThatHoldsNoArchiveReadsAsNothing) {
    ASSERT_TRUE(base::SecureStore::shared().add("D", "D", "raw bytes"));
    EXPECT_FALSE(VZJHKeyChain::getDataWithServiceDomain("D"));
}

TEST_F(VZJHKeyChainTest, AFailedWriteIsReportedAndHoldsForTheRunOnly) {
    ASSERT_TRUE(VZJHKeyChain::setData("kept", "D"));
    // A text that cannot be archived changes nothing.
    EXPECT_FALSE(VZJHKeyChain::setData("\xff\xfe", "D"));
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain("D"), "kept");
    // A store file that cannot be replaced: the store holds the change for this run
    // (as it does for a keyring that refuses it) and says that it did not keep it.
    const std::filesystem::path file = base::AppData::library() / "securestore.plist";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(VZJHKeyChain::setData("new", "D"));
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain("D"), "new");
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "nothing was written in the file's place";
}
