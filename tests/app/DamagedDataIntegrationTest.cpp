// The app started on damaged or unreadable data files: the user defaults and the
// secure store. The main road is walked as usual (login, role, an order paid, the
// props screens, logout), and then a default and a secret are kept. A file that cannot be read as what it should
// hold is moved aside to "<file>.damaged" with its bytes; a file that is there but
// cannot be read at all (mode 000, read without root's override) is left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/SecureStore.h"
#include "platform/base/UserDefaults.h"
#include "tests/app/support/MainRoadTest.h"
#include "tests/support/NoFileAccessOverride.h"

namespace fs = std::filesystem;

namespace {

enum class Store { Defaults, Secrets };
enum class Damage { DamagedBinaryList, DamagedText, Unreadable };

struct Case {
    const char* name;
    Store store;
    Damage damage;
};

fs::path pathOf(Store store) {
    switch (store) {
    case Store::Defaults: return base::AppData::library() / "Preferences" / (base::AppData::identifier() + ".plist");
    case Store::Secrets: return base::AppData::library() / "securestore.plist";
    }
    return {};
}

// What the store holds when it is whole: one item of the user's.
std::string wholeContent(Store store) {
    switch (store) {
    case Store::Defaults: return base::Plist::writeXml({{"kept", "yes"}});
    case Store::Secrets:
    {
        base::Value items = base::Value::array();
        items.push_back({{"service", "kept"}, {"account", "kept"}, {"bytes", base::Value::binary({'y', 'e', 's'})}});
        return base::Plist::writeXml(items);
    }
    }
    return {};
}

std::string damagedBinaryList() {
    return base::Files::readFile(fs::path(GAMEHOST_TEST_DATA_DIR) / "damaged-binary.plist").value_or("");
}

}  // namespace

class DamagedDataIntegrationTest : public testsupport::MainRoadTest, public testing::WithParamInterface<Case> {
protected:
    void placeDataFiles() override {
        const Case& c = GetParam();
        switch (c.damage) {
        case Damage::DamagedBinaryList: bytes_ = damagedBinaryList(); break;
        case Damage::DamagedText: bytes_ = "{\"not\": a store"; break;
        case Damage::Unreadable: bytes_ = wholeContent(c.store); break;
        }
        ASSERT_FALSE(bytes_.empty());
        ASSERT_TRUE(base::Files::writeAtomically(pathOf(c.store), bytes_, 0600));
        if (c.damage == Damage::Unreadable) {
            ASSERT_EQ(::chmod(pathOf(c.store).c_str(), 0), 0);
            noOverride_.emplace();
            ASSERT_FALSE(base::Files::readFile(pathOf(c.store))) << "the file must be unreadable to the test";
        }
        // The stores read their files on first use, from now on.
        base::UserDefaults::resetStandard();
        base::SecureStore::resetShared();
    }
    void TearDown() override {
        noOverride_.reset();
        MainRoadTest::TearDown();
    }

    std::string bytes_;
    std::optional<testsupport::NoFileAccessOverride> noOverride_;
};

TEST_P(DamagedDataIntegrationTest, TheAppStartsAndPlaysAndTheFileKeepsItsBytes) {
    const Case& c = GetParam();
    ASSERT_TRUE(road().walk()) << road().failure();
    base::UserDefaults::standard().setString("after", "the walk");
    base::SecureStore::shared().add("after", "the walk", "secret");
    drain();
    noOverride_.reset();

    const fs::path file = pathOf(c.store);
    if (c.damage == Damage::Unreadable) {
        EXPECT_EQ(base::Files::readFile(file), bytes_) << "an unreadable file is left as it was";
        EXPECT_FALSE(base::Files::exists(file.string() + ".damaged"));
    } else {
        EXPECT_EQ(base::Files::readFile(file.string() + ".damaged"), bytes_) << "a damaged file is moved aside";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataIntegrationTest,
    testing::Values(Case{"DefaultsDamagedBinaryList", Store::Defaults, Damage::DamagedBinaryList},
                    Case{"DefaultsDamagedText", Store::Defaults, Damage::DamagedText},
                    Case{"SecretsDamagedBinaryList", Store::Secrets, Damage::DamagedBinaryList},
                    Case{"DefaultsUnreadable", Store::Defaults, Damage::Unreadable},
                    Case{"SecretsUnreadable", Store::Secrets, Damage::Unreadable}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
