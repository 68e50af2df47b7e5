// The shared secure store in the session it is given by tests/platform/keyring-session:
// with a keyring daemon of its own, unlocked for the run (the store's items live in
// the keyring), and with no session bus at all (they live in the user-only file, and
// the log says so once). Run outside keyring-session, these tests skip.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/SecureStore.h"
#include "platform/base/Text.h"
#include "tests/platform/support/TestKeyring.h"
#include "tests/support/PlatformTest.h"

using base::Files;
using base::SecureStore;
using testsupport::TestKeyring;
namespace fs = std::filesystem;

namespace {

using KeyringItems = std::map<std::pair<std::string, std::string>, std::string>;

// How often the log says that the store fell back to the file.
int fallbackLines(const std::string& log) {
    int count = 0;
    for (const std::string& line : base::split(log, "\n")) count += base::contains(line, "no Secret Service");
    return count;
}

}  // namespace

class SecureStoreKeyringTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (TestKeyring::session() == TestKeyring::Session::Unset) {
            GTEST_SKIP() << "runs in a session of tests/platform/keyring-session";
        }
        if (TestKeyring::session() == TestKeyring::Session::Silent) {
            GTEST_SKIP() << "a silent Secret Service keeps nothing: SecureStoreSilentKeyringTest";
        }
        if (daemon()) {
            ASSERT_TRUE(TestKeyring::ensureServing()) << "the test session's keyring does not answer";
        }
    }
    void TearDown() override {
        // A test that locked or stopped the keyring leaves it serving for the next.
        if (daemon()) {
            EXPECT_TRUE(TestKeyring::ensureServing());
        }
        PlatformTest::TearDown();
    }

    static bool daemon() { return TestKeyring::session() == TestKeyring::Session::Daemon; }
    fs::path storeFile() const { return tempDir() / "data/Library/securestore.plist"; }
    KeyringItems keyringItems() const { return TestKeyring::items(tempDir() / "data"); }
    // Items as an earlier run without a keyring left them, in the file.
    void leaveInFile(const KeyringItems& items) {
        SecureStore earlier(storeFile());
        for (const auto& [name, bytes] : items) ASSERT_TRUE(earlier.add(name.first, name.second, bytes));
    }
    std::optional<std::string> fileBytes() const { return Files::readFile(storeFile()); }
};

TEST_F(SecureStoreKeyringTest, SecretsLiveInTheKeyringWhenTheSessionHasOne) {
    testing::internal::CaptureStderr();
    SecureStore& store = SecureStore::shared();
    EXPECT_TRUE(store.add("JV_pwd", "JV_pwd", "password-1"));
    EXPECT_TRUE(store.add("device", "device", "device-id-1"));
    EXPECT_TRUE(store.add("device", "device", "device-id-1"));
    EXPECT_TRUE(store.add("JV_pwd", "JV_pwd", "password-2"));
    EXPECT_TRUE(store.remove("device", "device"));
    EXPECT_TRUE(store.add("JV_loginToken", "JV_loginToken", "token-1"));
    const std::string log = testing::internal::GetCapturedStderr();

    for (const char* secret : {"password-1", "password-2", "device-id-1", "token-1"}) {
        EXPECT_FALSE(base::contains(log, secret)) << log;
    }
    const KeyringItems stored{{{"JV_pwd", "JV_pwd"}, "password-2"}, {{"JV_loginToken", "JV_loginToken"}, "token-1"}};
    if (daemon()) {
        EXPECT_EQ(fallbackLines(log), 0) << log;
        EXPECT_EQ(keyringItems(), stored);
        EXPECT_FALSE(Files::exists(storeFile())) << "no secret in a file beside the keyring";
    } else {
        EXPECT_EQ(fallbackLines(log), 1) << "the fallback is logged once:\n" << log;
        struct stat info {};
        ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }

    // The next run reads them back.
    SecureStore::resetShared();
    EXPECT_EQ(SecureStore::shared().load("JV_pwd", "JV_pwd"), "password-2");
    EXPECT_EQ(SecureStore::shared().load("JV_loginToken", "JV_loginToken"), "token-1");
    EXPECT_FALSE(SecureStore::shared().load("device", "device"));
}

// KeyringItems that an earlier run left in the file move into the keyring and leave the
// file; an item still in the file was written after the keyring's copy, so it wins.
TEST_F(SecureStoreKeyringTest, ItemsLeftInTheFileMoveIntoTheKeyring) {
    if (daemon()) {
        ASSERT_TRUE(SecureStore::shared().add("JV_pwd", "JV_pwd", "older password"));
        SecureStore::resetShared();
    }
    const KeyringItems earlier{{{"JV_pwd", "JV_pwd"}, "password"}, {{"device", "device"}, "device-id"}};
    leaveInFile(earlier);
    const std::optional<std::string> file = fileBytes();

    SecureStore& store = SecureStore::shared();
    EXPECT_EQ(store.load("JV_pwd", "JV_pwd"), "password");
    EXPECT_EQ(store.load("device", "device"), "device-id");
    if (daemon()) {
        EXPECT_EQ(keyringItems(), earlier);
        EXPECT_FALSE(Files::exists(storeFile())) << "the file is removed once empty";
    } else {
        EXPECT_EQ(fileBytes(), file) << "without a keyring the file stays the store";
    }
}

// A locked keyring is not read and not prompted: the items still in the file are read
// from there, and a change holds for the run without being written anywhere.
TEST_F(SecureStoreKeyringTest, ALockedKeyringKeepsThePlayerLoggedInAndNothingIsWrittenElsewhere) {
    if (!daemon()) GTEST_SKIP() << "needs a keyring";
    ASSERT_TRUE(SecureStore::shared().add("JV_loginToken", "JV_loginToken", "token-in-keyring"));
    SecureStore::resetShared();
    leaveInFile({{{"JV_pwd", "JV_pwd"}, "password-in-file"}});
    const std::optional<std::string> file = fileBytes();
    ASSERT_TRUE(TestKeyring::lockDefaultCollection());

    testing::internal::CaptureStderr();
    SecureStore& store = SecureStore::shared();
    EXPECT_EQ(store.load("JV_pwd", "JV_pwd"), "password-in-file");
    EXPECT_FALSE(store.load("JV_loginToken", "JV_loginToken"));
    EXPECT_FALSE(store.add("JV_loginToken", "JV_loginToken", "new-token"));
    EXPECT_EQ(store.load("JV_loginToken", "JV_loginToken"), "new-token");
    EXPECT_FALSE(store.add("JV_pwd", "JV_pwd", "new-password"));
    EXPECT_EQ(store.load("JV_pwd", "JV_pwd"), "new-password");
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(base::contains(log, "locked")) << log;
    for (const char* secret : {"password-in-file", "new-token", "new-password", "token-in-keyring"}) {
        EXPECT_FALSE(base::contains(log, secret)) << log;
    }
    EXPECT_EQ(fileBytes(), file) << "the file holds what it held";
    EXPECT_EQ(Files::listFolder(storeFile().parent_path()), std::vector<std::string>{"securestore.plist"});

    // Unlocked again, the next run reads the keyring, and the file's item moves.
    ASSERT_TRUE(TestKeyring::ensureServing());
    SecureStore::resetShared();
    EXPECT_EQ(SecureStore::shared().load("JV_loginToken", "JV_loginToken"), "token-in-keyring");
    EXPECT_EQ(SecureStore::shared().load("JV_pwd", "JV_pwd"), "password-in-file");
    EXPECT_FALSE(Files::exists(storeFile()));
}

// Reads are served from memory: with the keyring gone, the player stays logged in,
// and a change holds for the run without being written anywhere.
TEST_F(SecureStoreKeyringTest, AKeyringGoneInMidRunKeepsThePlayerLoggedIn) {
    if (!daemon()) GTEST_SKIP() << "needs a keyring";
    SecureStore& store = SecureStore::shared();
    ASSERT_TRUE(store.add("JV_loginToken", "JV_loginToken", "token"));
    ASSERT_TRUE(store.add("device", "device", "device-id"));
    // Read once, the store is open: the two items are in the keyring.
    ASSERT_EQ(store.load("device", "device"), "device-id");
    ASSERT_EQ(keyringItems().size(), 2u);
    ASSERT_TRUE(TestKeyring::stopDaemon());

    testing::internal::CaptureStderr();
    EXPECT_EQ(store.load("JV_loginToken", "JV_loginToken"), "token");
    EXPECT_TRUE(store.add("device", "device", "device-id")) << "an unchanged item asks nothing of the keyring";
    EXPECT_FALSE(store.add("JV_loginToken", "JV_loginToken", "new-token"));
    EXPECT_EQ(store.load("JV_loginToken", "JV_loginToken"), "new-token");
    EXPECT_FALSE(store.remove("device", "device"));
    EXPECT_FALSE(store.load("device", "device"));
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(base::contains(log, "new-token")) << log;
    EXPECT_FALSE(Files::exists(storeFile())) << "no secret in a file in the keyring's place";
}

// A damaged file is kept aside as without a keyring; the keyring's items still serve.
TEST_F(SecureStoreKeyringTest, ADamagedFileIsKeptAsideAndTheKeyringStillServes) {
    if (daemon()) {
        ASSERT_TRUE(SecureStore::shared().add("JV_loginToken", "JV_loginToken", "token"));
        SecureStore::resetShared();
    }
    ASSERT_TRUE(Files::writeAtomically(storeFile(), "<plist><array><dict><key>service</key></dict>"));

    SecureStore& store = SecureStore::shared();
    EXPECT_EQ(store.load("JV_loginToken", "JV_loginToken"), daemon() ? std::optional<std::string>("token")
                                                                      : std::nullopt);
    EXPECT_TRUE(Files::exists(storeFile().string() + ".damaged"));
    EXPECT_TRUE(store.add("JV_pwd", "JV_pwd", "password"));
    EXPECT_EQ(Files::exists(storeFile()), !daemon());
}

// A Secret Service that never answers (its name is owned by a program that hangs):
// a change does not wait for it, the opening gives up within its bound instead of
// after two D-Bus timeouts of 25 s, and the secrets hold for the run, written
// nowhere else.
class SecureStoreSilentKeyringTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (TestKeyring::session() != TestKeyring::Session::Silent) {
            GTEST_SKIP() << "runs in tests/platform/keyring-session --silent";
        }
    }
};

TEST_F(SecureStoreSilentKeyringTest, NothingWaitsForASilentServiceBeyondItsBoundAndSecretsHoldForTheRun) {
    using Clock = std::chrono::steady_clock;
    // Far below a D-Bus timeout (25 s), far above the opening's bound: a busy machine
    // cannot make correct code miss it.
    constexpr auto kBound = std::chrono::seconds(10);
    testing::internal::CaptureStderr();
    const Clock::time_point begun = Clock::now();
    SecureStore& store = SecureStore::shared();
    EXPECT_TRUE(store.add("device", "device", "device-id"));
    const Clock::duration changed = Clock::now() - begun;
    EXPECT_EQ(store.load("device", "device"), "device-id");
    const Clock::duration read = Clock::now() - begun;
    EXPECT_FALSE(store.add("JV_pwd", "JV_pwd", "password")) << "the silent service keeps nothing";
    EXPECT_EQ(store.load("JV_pwd", "JV_pwd"), "password") << "held for the run";
    const std::string log = testing::internal::GetCapturedStderr();

    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    EXPECT_LT(changed, kBound) << "the change took " << seconds(changed) << " s";
    EXPECT_LT(read, kBound) << "the first read took " << seconds(read) << " s";
    EXPECT_TRUE(base::contains(log, "no answer within")) << log;
    EXPECT_EQ(fallbackLines(log), 0) << "a service that is there is no reason for the file:\n" << log;
    EXPECT_FALSE(base::contains(log, "password")) << log;
    EXPECT_FALSE(Files::exists(tempDir() / "data/Library/securestore.plist"));
}
