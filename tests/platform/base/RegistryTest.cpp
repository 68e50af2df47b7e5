/*
 * Checks a registry that holds one shared instance per type, made by the caller's factory on first
 * use. Two small types record their destruction in a global list, which shows the order of a reset
 * and whether an instance is still reachable meanwhile.
 */
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlatformTest.h"

namespace {

std::vector<std::string> destroyed;

struct Older {
    ~Older() { destroyed.push_back("older"); }
    int value = 1;
};

struct Newer {
    // Uses the older instance while it is destroyed.
    ~Newer() { destroyed.push_back("newer sees " + std::to_string(base::Registry::instance<Older>(make).value)); }
    // The 99 marks a fresh instance: it would appear in the list if the older one were already
    // forgotten when Newer is destroyed.
    static std::shared_ptr<Older> make() {
        auto made = std::make_shared<Older>();
        made->value = 99;
        return made;
    }
};

class RegistryTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Instances of an earlier test may be destroyed after its body and still add to the list.
        destroyed.clear();
    }
};

TEST_F(RegistryTest, MakesOneInstancePerTypeOnFirstUse) {
    int made = 0;
    auto make = [&made] {
        ++made;
        return std::make_shared<Older>();
    };
    EXPECT_FALSE(base::Registry::find<Older>());
    Older& first = base::Registry::instance<Older>(make);
    first.value = 7;
    EXPECT_EQ(&base::Registry::instance<Older>(make), &first);
    EXPECT_EQ(base::Registry::find<Older>().get(), &first);
    EXPECT_EQ(made, 1);
}

TEST_F(RegistryTest, ReplaceInstallsAnInstanceAndHandsBackTheOldOne) {
    auto installed = std::make_shared<Older>();
    EXPECT_FALSE(base::Registry::replace(installed));
    EXPECT_EQ(&base::Registry::instance<Older>([] { return std::make_shared<Older>(); }), installed.get());
    // Installing null empties the slot, so the lookup that follows finds nothing.
    EXPECT_EQ(base::Registry::replace<Older>(nullptr), installed);
    EXPECT_FALSE(base::Registry::find<Older>());
}

TEST_F(RegistryTest, ResetForgetsEverythingNewestFirst) {
    base::Registry::instance<Older>([] { return std::make_shared<Older>(); }).value = 5;
    base::Registry::instance<Newer>([] { return std::make_shared<Newer>(); });
    base::Registry::reset();
    // The 5 proves that Newer still reached the instance set up above, not one from make().
    EXPECT_EQ(destroyed, (std::vector<std::string>{"newer sees 5", "older"}));
    EXPECT_FALSE(base::Registry::find<Older>());
    EXPECT_FALSE(base::Registry::find<Newer>());
}

TEST_F(RegistryTest, AnInstanceHeldElsewhereOutlivesTheReset) {
    std::shared_ptr<Older> kept = base::Registry::pointer<Older>([] { return std::make_shared<Older>(); });
    base::Registry::reset();
    // The kept pointer shares ownership, so the reset drops only the registry's share and no
    // destructor runs.
    EXPECT_TRUE(destroyed.empty());
    EXPECT_NE(base::Registry::find<Older>(), kept);
}

}  // namespace
