#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/AppData.h"
#include "platform/base/Base64.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/SecretFileBackend.h"
#include "platform/base/SecureStore.h"
#include "platform/base/Text.h"
#include "tests/platform/support/FakeSecretBackend.h"
#include "tests/support/NoFileAccessOverride.h"
#include "tests/support/PlatformTest.h"

using base::Files;
using base::SecureStore;
using testsupport::FakeSecretBackend;
using Item = base::SecretBackend::Item;
using Items = std::vector<Item>;
namespace fs = std::filesystem;

class SecureStoreTest : public testsupport::PlatformTest {
protected:
    fs::path storeFile() const { return tempDir() / "store" / "securestore.plist"; }
};

TEST_F(SecureStoreTest, AddReplaceLoadRemove) {
    SecureStore store(storeFile());
    EXPECT_FALSE(store.load("svc", "acct"));
    EXPECT_TRUE(store.add("svc", "acct", "first"));
    EXPECT_TRUE(store.add("svc", "other", "second account"));
    EXPECT_TRUE(store.add("svc2", "acct", "second service"));
    EXPECT_TRUE(store.add("svc", "acct", "replaced"));
    EXPECT_EQ(store.load("svc", "acct"), "replaced");
    EXPECT_EQ(store.load("svc", "other"), "second account");
    EXPECT_EQ(store.load("svc2", "acct"), "second service");

    EXPECT_TRUE(store.remove("svc", "acct"));
    EXPECT_FALSE(store.remove("svc", "acct"));
    EXPECT_FALSE(store.load("svc", "acct"));
    EXPECT_EQ(store.load("svc", "other"), "second account");
}

TEST_F(SecureStoreTest, FileIsReadableByTheUserOnly) {
    SecureStore store(storeFile());
    ASSERT_TRUE(store.add("svc", "acct", "secret"));
    ASSERT_TRUE(store.add("svc", "acct", "secret again"));
    struct stat info {};
    ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Files::listFolder(storeFile().parent_path()), std::vector<std::string>{"securestore.plist"});
}

// A file that another run or the user left readable by others is made user-only when
// the store opens it, even when nothing is written to it afterwards (storing the bytes
// it holds asks nothing of the file); the log says so once.
TEST_F(SecureStoreTest, AFileLeftReadableByOthersIsMadeUserOnly) {
    struct Case {
        mode_t left;
        mode_t expected;
        int logLines;
    };
    const Case cases[] = {{0644, 0600, 1}, {0666, 0600, 1}, {0640, 0600, 1}, {0604, 0600, 1}, {0600, 0600, 0},
                          {0400, 0400, 0}};
    const auto octal = [](mode_t mode) { return base::format("%o", static_cast<unsigned>(mode)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(octal(c.left));
        Files::removeItem(storeFile());
        ASSERT_TRUE(SecureStore(storeFile()).add("JV_pwd", "JV_pwd", "password"));
        ASSERT_EQ(::chmod(storeFile().c_str(), c.left), 0);

        testing::internal::CaptureStderr();
        {
            SecureStore store(storeFile());
            EXPECT_TRUE(store.add("JV_pwd", "JV_pwd", "password"));
            EXPECT_EQ(store.load("JV_pwd", "JV_pwd"), "password");
        }
        const std::string log = testing::internal::GetCapturedStderr();

        struct stat info {};
        ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
        EXPECT_EQ(octal(info.st_mode & 0777), octal(c.expected));
        int lines = 0;
        for (const std::string& line : base::split(log, "\n")) lines += base::contains(line, "user only");
        EXPECT_EQ(lines, c.logLines) << log;
        EXPECT_FALSE(base::contains(log, "password\n")) << log;
    }
}

TEST_F(SecureStoreTest, ItemsSurviveAReopen) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
    const std::string names[] = {"plain", "<xml & \"quotes\">", "中文 name", "line\nbreak", ""};
    {
        SecureStore store(storeFile());
        for (const auto& name : names) ASSERT_TRUE(store.add(name, name + "!", allBytes + name)) << name;
    }
    SecureStore reopened(storeFile());
    for (const auto& name : names) EXPECT_EQ(reopened.load(name, name + "!"), allBytes + name) << name;

    ASSERT_TRUE(reopened.remove("plain", "plain!"));
    EXPECT_FALSE(SecureStore(storeFile()).load("plain", "plain!"));
}

// The device identifier is stored again on every request; storing what an item
// holds already must not rewrite the file each time.
TEST_F(SecureStoreTest, StoringAnItemAgainAsItIsLeavesTheFileAlone) {
    SecureStore store(storeFile());
    ASSERT_TRUE(store.add("svc", "acct", "same"));
    // A marker in place of the file shows whether the store wrote it again.
    ASSERT_TRUE(Files::writeAtomically(storeFile(), "marker"));
    EXPECT_TRUE(store.add("svc", "acct", "same"));
    EXPECT_EQ(Files::readFile(storeFile()), "marker");

    EXPECT_TRUE(store.add("svc", "acct", "changed"));
    EXPECT_EQ(SecureStore(storeFile()).load("svc", "acct"), "changed");
}

TEST_F(SecureStoreTest, SharedStoreLivesInTheDataFolder) {
    ASSERT_TRUE(SecureStore::shared().add("device-id", "device-id", "id"));
    EXPECT_TRUE(Files::isRegularFile(tempDir() / "data/Library/securestore.plist"));
    SecureStore::resetShared();
    EXPECT_EQ(SecureStore::shared().load("device-id", "device-id"), "id");
}

// A change that the file did not take holds for the run, as it would with a keyring
// that refuses it; the file keeps what it held.
TEST_F(SecureStoreTest, AFailedWriteHoldsForThisRunOnly) {
    SecureStore store(storeFile());
    ASSERT_TRUE(store.add("svc", "acct", "old"));
    // Put a file where the store's folder was, so that every write fails.
    const fs::path folder = storeFile().parent_path();
    const fs::path moved = tempDir() / "moved";
    fs::rename(folder, moved);
    ASSERT_TRUE(Files::writeAtomically(folder, "blocker"));

    EXPECT_FALSE(store.add("svc", "acct", "new"));
    EXPECT_FALSE(store.add("svc", "acct", "new")) << "still not kept";
    EXPECT_FALSE(store.add("svc", "second", "new"));
    EXPECT_EQ(store.load("svc", "acct"), "new");
    EXPECT_EQ(store.load("svc", "second"), "new");
    EXPECT_TRUE(store.remove("svc", "second")) << "the file never held it";
    EXPECT_FALSE(store.load("svc", "second"));

    Files::removeItem(folder);
    fs::rename(moved, folder);
    EXPECT_EQ(SecureStore(storeFile()).load("svc", "acct"), "old");
}

TEST_F(SecureStoreTest, DamagedFileIsKeptAside) {
    ASSERT_TRUE(Files::writeAtomically(storeFile(), "<plist><array><dict><key>service</key></dict>"));
    SecureStore store(storeFile());
    EXPECT_FALSE(store.load("service", "account"));
    EXPECT_TRUE(Files::exists(tempDir() / "store" / "securestore.plist.damaged"));
    EXPECT_TRUE(store.add("service", "account", "fresh"));
    EXPECT_EQ(SecureStore(storeFile()).load("service", "account"), "fresh");
}

TEST_F(SecureStoreTest, ADamagedBinaryListIsKeptAside) {
    const std::string damaged =
        Files::readFile(fs::path(GAMEHOST_TEST_DATA_DIR) / "damaged-binary.plist").value_or("");
    ASSERT_FALSE(damaged.empty());
    ASSERT_TRUE(Files::writeAtomically(storeFile(), damaged));
    SecureStore store(storeFile());
    EXPECT_FALSE(store.load("service", "account"));
    EXPECT_EQ(Files::readFile(tempDir() / "store" / "securestore.plist.damaged"), damaged);
}

// The secrets of a store that is there but cannot be read are not replaced: a
// change holds for this run only, and add() says that it was not kept in the file.
TEST_F(SecureStoreTest, AnUnreadableFileIsLeftAlone) {
    {
        SecureStore store(storeFile());
        ASSERT_TRUE(store.add("svc", "token", "secret"));
    }
    const std::optional<std::string> saved = Files::readFile(storeFile());
    ASSERT_TRUE(saved);
    ASSERT_EQ(::chmod(storeFile().c_str(), 0), 0);
    {
        testsupport::NoFileAccessOverride asAUser;
        SecureStore store(storeFile());
        EXPECT_FALSE(store.load("svc", "token"));
        EXPECT_FALSE(store.add("svc", "token", "another"));
        EXPECT_FALSE(store.add("svc", "token", "another"));
        EXPECT_EQ(store.load("svc", "token"), "another");
        EXPECT_FALSE(store.remove("svc", "token"));
    }
    EXPECT_EQ(Files::readFile(storeFile()), saved);
    EXPECT_FALSE(Files::exists(tempDir() / "store" / "securestore.plist.damaged"));
    ASSERT_EQ(::chmod(storeFile().c_str(), 0600), 0);
    EXPECT_EQ(SecureStore(storeFile()).load("svc", "token"), "secret");
}

TEST_F(SecureStoreTest, NamesWithNulAreRefused) {
    SecureStore store(storeFile());
    EXPECT_FALSE(store.add(std::string("a\0b", 3), "acct", "x"));
    EXPECT_FALSE(store.add("svc", std::string("a\0b", 3), "x"));
    EXPECT_FALSE(Files::exists(storeFile()));
}

TEST_F(SecureStoreTest, ArchivedTextsRoundTrip) {
    for (const std::string& text : {std::string(""), std::string("device-id"), std::string("中文🎮"),
                                   std::string("with\0nul", 8)}) {
        const auto archive = SecureStore::archiveText(text);
        ASSERT_TRUE(archive);
        EXPECT_NE(*archive, text);
        EXPECT_EQ(SecureStore::unarchiveText(*archive), text);
    }
    EXPECT_FALSE(SecureStore::archiveText("\xff\xfe"));
}

TEST_F(SecureStoreTest, OnlyArchivedTextsUnarchive) {
    const std::string good = *SecureStore::archiveText("abc");
    std::string wrongTag = good;
    wrongTag[5] = 'D';
    std::string badUtf8 = *SecureStore::archiveText("ab");
    badUtf8.back() = '\xff';
    const std::string cases[] = {
        "",
        "abc",
        good.substr(0, good.size() - 1),  // truncated
        good + "x",                       // trailing bytes
        good.substr(0, 9),                // header cut
        wrongTag,
        badUtf8,
    };
    for (const auto& bytes : cases) EXPECT_FALSE(SecureStore::unarchiveText(bytes)) << bytes.size();
}

// A backend that refuses (a locked keyring, one gone in mid-run): a change holds for
// the run, is offered to the backend once, and is written nowhere else.
TEST_F(SecureStoreTest, ChangesARefusingBackendDidNotKeepHoldForTheRunOnly) {
    auto made = std::make_unique<FakeSecretBackend>(Items{{"svc", "token", "old"}});
    FakeSecretBackend& backend = *made;
    SecureStore store(std::move(made));
    backend.setLocked(true);

    EXPECT_EQ(store.load("svc", "token"), "old") << "read from memory";
    EXPECT_FALSE(store.add("svc", "token", "new"));
    EXPECT_FALSE(store.add("svc", "token", "new"));
    EXPECT_EQ(backend.puts(), 1) << "an unchanged item is not offered again";
    EXPECT_EQ(store.load("svc", "token"), "new");
    EXPECT_FALSE(store.remove("svc", "token"));
    EXPECT_FALSE(store.load("svc", "token"));
    EXPECT_EQ(backend.held(), (Items{{"svc", "token", "old"}}));
    EXPECT_FALSE(Files::exists(storeFile()));
}

// Items that an earlier run left in the file move into the backend and leave the file
// only once the backend kept them; what stays is read from the file for the run.
TEST_F(SecureStoreTest, ItemsLeaveTheEarlierFileOnlyOnceTheBackendKeptThem) {
    struct Case {
        const char* name;
        bool locked;
        const char* refusedService;
        Items inBackend;
        std::optional<Items> leftInFile;  // none: the file is removed
    };
    const Item password{"pwd", "pwd", "password"};
    const Item device{"device", "device", "id"};
    const Item older{"pwd", "pwd", "older password"};
    const Case cases[] = {
        {"every item moves, the file's over the backend's", false, "", {device, password}, std::nullopt},
        {"a refused item stays", false, "device", {password}, Items{device}},
        {"a locked backend is not asked", true, "", {older}, Items{password, device}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SecureStore earlier(storeFile());
            ASSERT_TRUE(earlier.add(password.service, password.account, password.bytes));
            ASSERT_TRUE(earlier.add(device.service, device.account, device.bytes));
        }
        auto made = std::make_unique<FakeSecretBackend>(Items{older});
        FakeSecretBackend& backend = *made;
        backend.setLocked(c.locked);
        if (*c.refusedService) backend.refuseService(c.refusedService);
        SecureStore store(std::move(made), std::make_unique<base::SecretFileBackend>(storeFile()));

        EXPECT_EQ(store.load("pwd", "pwd"), "password");
        EXPECT_EQ(store.load("device", "device"), "id");
        Items inBackend = backend.held();
        std::sort(inBackend.begin(), inBackend.end(), [](const Item& a, const Item& b) { return a.service < b.service; });
        EXPECT_EQ(inBackend, c.inBackend);
        if (c.locked) {
            EXPECT_EQ(backend.puts(), 0);
        }
        if (c.leftInFile) {
            EXPECT_EQ(base::SecretFileBackend(storeFile()).items(), c.leftInFile);
        } else {
            EXPECT_FALSE(Files::exists(storeFile()));
        }
        Files::removeItem(storeFile());
    }
}

// An item removed in a run must not come back from the earlier file in the next.
TEST_F(SecureStoreTest, ARemovedItemLeavesTheEarlierFileToo) {
    {
        SecureStore earlier(storeFile());
        ASSERT_TRUE(earlier.add("pwd", "pwd", "password"));
        ASSERT_TRUE(earlier.add("device", "device", "id"));
    }
    auto made = std::make_unique<FakeSecretBackend>();
    made->setLocked(true);
    SecureStore store(std::move(made), std::make_unique<base::SecretFileBackend>(storeFile()));
    EXPECT_FALSE(store.remove("pwd", "pwd")) << "the backend did not delete it";
    EXPECT_FALSE(store.load("pwd", "pwd"));
    EXPECT_EQ(base::SecretFileBackend(storeFile()).items(), (Items{{"device", "device", "id"}}));
}

// Items that a run without a keyring left in the file stay there while the keyring
// is locked. Once it is unlocked in mid-run, a change that it keeps erases the
// file's older copy: the next run would take the copy still in the file for the
// newer one and put it over the keyring's.
TEST_F(SecureStoreTest, AChangeTheKeyringKeepsAfterAnUnlockErasesTheOlderCopyInTheFile) {
    {
        SecureStore earlier(storeFile());
        ASSERT_TRUE(earlier.add("pwd", "pwd", "password-in-file"));
        ASSERT_TRUE(earlier.add("device", "device", "id"));
    }
    Items keptByKeyring;
    {
        auto made = std::make_unique<FakeSecretBackend>();
        FakeSecretBackend& keyring = *made;
        keyring.setLocked(true);
        SecureStore store(std::move(made), std::make_unique<base::SecretFileBackend>(storeFile()));
        EXPECT_EQ(store.load("pwd", "pwd"), "password-in-file");
        keyring.setLocked(false);
        EXPECT_TRUE(store.add("pwd", "pwd", "new-password"));
        keptByKeyring = keyring.held();
    }
    EXPECT_EQ(keptByKeyring, (Items{{"pwd", "pwd", "new-password"}}));
    EXPECT_EQ(base::SecretFileBackend(storeFile()).items(), (Items{{"device", "device", "id"}}))
        << "the item the locked keyring could not take stays";

    // The next run, on the keyring as this one left it.
    SecureStore next(std::make_unique<FakeSecretBackend>(keptByKeyring),
                     std::make_unique<base::SecretFileBackend>(storeFile()));
    EXPECT_EQ(next.load("pwd", "pwd"), "new-password");
    EXPECT_EQ(next.load("device", "device"), "id");
}

// A secret that the keyring refuses holds for the run and is written nowhere: not
// into the file in the app's data folder (where a run without a keyring keeps its
// items and the next run with one looks for them), whether an earlier run left
// items there or not, nor anywhere else.
TEST_F(SecureStoreTest, ASecretTheKeyringRefusesIsNeverWrittenIntoTheDataFolder) {
    struct Case {
        const char* name;
        bool locked;   // else the keyring refuses the secret's service only
        Items inFile;  // left in the data folder's file by an earlier run without a keyring
    };
    const Case cases[] = {
        {"a locked keyring, the file holding another item", true, {{"device", "device", "id"}}},
        {"a refusing keyring, the file holding the secret's older value", false, {{"pwd", "pwd", "older"}}},
        {"a locked keyring, no file", true, {}},
    };
    const std::string secret = "SECRET-PASSWORD";
    // The data folder as a run finds it: under XDG_DATA_HOME, not the fixture's own.
    base::AppData::setRootOverride({});
    setEnv("GAMEHOST_DATA_DIR", nullptr);
    setEnv("HOME", (tempDir() / "home").c_str());
    setEnv("XDG_DATA_HOME", (tempDir() / "xdg").c_str());
    const fs::path file = base::AppData::library() / "securestore.plist";
    ASSERT_EQ(file, tempDir() / "xdg/gamehost/com.gamehost.test/Library/securestore.plist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::removeItem(file);
        {
            SecureStore earlier(file);
            for (const Item& item : c.inFile) ASSERT_TRUE(earlier.add(item.service, item.account, item.bytes));
        }
        const std::optional<std::string> before = Files::readFile(file);
        auto keyring = std::make_unique<FakeSecretBackend>();
        keyring->setLocked(c.locked);
        keyring->refuseService("pwd");
        // The store as the shared one is made on a keyring: the file is the earlier place.
        SecureStore store(std::move(keyring), std::make_unique<base::SecretFileBackend>(file));

        EXPECT_FALSE(store.add("pwd", "pwd", secret));
        EXPECT_FALSE(store.add("pwd", "pwd", secret));
        EXPECT_EQ(store.load("pwd", "pwd"), secret) << "held for the run";
        EXPECT_EQ(Files::readFile(file), before) << "the data folder's file holds what it held";
        for (const std::string& name : Files::listRecursive(tempDir())) {
            if (!Files::isRegularFile(tempDir() / name)) continue;
            const std::string bytes = Files::readFile(tempDir() / name).value_or("");
            EXPECT_FALSE(base::contains(bytes, secret)) << name;
            EXPECT_FALSE(base::contains(bytes, base::Base64::encode(secret))) << name;
        }
    }
}

// A store whose keyring opens elsewhere (on a thread of its own): a change does not
// wait for the opening and reaches the keyring once it is open, after the items an
// earlier run left in the file have moved; a read waits for the opening. Here the
// opening waits for the test's word: a change that waited for it would come back only
// after ten seconds, with the opening ended.
TEST_F(SecureStoreTest, AChangeDoesNotWaitForTheKeyringToOpenAndReachesItOnceOpen) {
    {
        SecureStore earlier(storeFile());
        ASSERT_TRUE(earlier.add("pwd", "pwd", "password-in-file"));
    }
    auto go = std::make_shared<std::promise<void>>();
    std::shared_future<void> told = go->get_future().share();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    FakeSecretBackend* keyring = nullptr;  // set by the opening before it returns
    SecureStore store(
        [told, ended, &keyring] {
            told.wait_for(std::chrono::seconds(10));
            auto made = std::make_unique<FakeSecretBackend>(Items{{"token", "token", "old"}});
            keyring = made.get();
            *ended = true;
            return base::SecretBackend::Opened{std::move(made), ""};
        },
        storeFile());

    EXPECT_TRUE(store.add("device", "device", "first"));
    EXPECT_TRUE(store.add("device", "device", "id"));
    EXPECT_FALSE(*ended) << "the change waited for the opening";
    go->set_value();

    EXPECT_EQ(store.load("device", "device"), "id");
    EXPECT_EQ(store.load("token", "token"), "old");
    EXPECT_EQ(store.load("pwd", "pwd"), "password-in-file");
    ASSERT_TRUE(keyring);
    Items held = keyring->held();
    std::sort(held.begin(), held.end(), [](const Item& a, const Item& b) { return a.service < b.service; });
    EXPECT_EQ(held, (Items{{"device", "device", "id"}, {"pwd", "pwd", "password-in-file"}, {"token", "token", "old"}}));
    EXPECT_EQ(keyring->puts(), 2) << "the earlier file's item, then the last change once";
    EXPECT_FALSE(Files::exists(storeFile())) << "the file's item moved";
    drain();
    EXPECT_EQ(keyring->puts(), 2);
}

// An opening that finds no keyring leaves the store in the file, and says so once.
TEST_F(SecureStoreTest, AnOpeningWithoutAKeyringKeepsTheStoreInTheFile) {
    testing::internal::CaptureStderr();
    {
        SecureStore store([] { return base::SecretBackend::Opened{nullptr, "no keyring here"}; }, storeFile());
        EXPECT_TRUE(store.add("pwd", "pwd", "password"));
        EXPECT_EQ(store.load("pwd", "pwd"), "password");
        EXPECT_TRUE(store.add("pwd", "pwd", "password"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SecureStore(storeFile()).load("pwd", "pwd"), "password");
    struct stat info {};
    ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    int lines = 0;
    for (const std::string& line : base::split(log, "\n")) lines += base::contains(line, "no Secret Service");
    EXPECT_EQ(lines, 1) << log;
    EXPECT_TRUE(base::contains(log, "(no keyring here)")) << log;
}
