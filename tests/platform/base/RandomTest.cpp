/*
 * Checks random draws and the UUID text built from them, with injected values where the result
 * must be exact and with the system source elsewhere. An injected source stays in place until a
 * reset, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Pattern.h"
#include "platform/base/Random.h"

using base::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::reset(); }

    // Injects a source that hands out values in order, then repeats the last.
    void inject(std::vector<uint32_t> values) {
        // The lambda owns its copy of the values and its index. The list must not be empty: the
        // lookup would then read past its end.
        Random::setSource([values, i = size_t{0}]() mutable { return values[std::min(i++, values.size() - 1)]; });
    }
};

const char* kUuidPattern = "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}";

}  // namespace

TEST_F(RandomTest, InjectedSourceIsUsedUntilReset) {
    inject({7, 8, 9});
    EXPECT_EQ(Random::next32(), 7u);
    EXPECT_EQ(Random::next32(), 8u);
    EXPECT_EQ(Random::next32(), 9u);
    Random::reset();
    std::set<uint32_t> drawn;
    for (int i = 0; i < 8; ++i) drawn.insert(Random::next32());
    EXPECT_GT(drawn.size(), 1u);  // the system source again
}

TEST_F(RandomTest, UuidTakesFourDrawsAndSetsVersionAndVariant) {
    struct Case {
        std::vector<uint32_t> draws;
        const char* uuid;
    };
    // In the first case the second draw's C gives way to the version digit 4, and the third draw's
    // leading 0 becomes 8, as its top two bits are set to 10.
    const Case cases[] = {
        {{0x01234567, 0x89ABCDEF, 0x01234567, 0x89ABCDEF}, "01234567-89AB-4DEF-8123-456789ABCDEF"},
        {{0}, "00000000-0000-4000-8000-000000000000"},
        {{0xFFFFFFFF}, "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"},
    };
    for (const auto& c : cases) {
        inject(c.draws);
        EXPECT_EQ(Random::uuidString(), c.uuid);
    }
}

TEST_F(RandomTest, SystemUuidsAreWellFormedAndDistinct) {
    const std::string a = Random::uuidString();
    const std::string b = Random::uuidString();
    const base::Pattern uuid(kUuidPattern);
    EXPECT_TRUE(uuid.matchesWhole(a)) << a;
    EXPECT_TRUE(uuid.matchesWhole(b)) << b;
    EXPECT_NE(a, b);
}
