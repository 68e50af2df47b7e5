/*
 * Taps points on and around two neighbouring keys, compares which key's counter moved with the one
 * expected, then asks pointInside directly about the edge of the extended area.
 */
#include "platform/ui/TouchAreaButton.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

using ui::TouchAreaButton;

class TouchAreaButtonTest : public testsupport::UiTest {};

TEST_F(TouchAreaButtonTest, TheTouchAreaReachesBeyondTheBoundsByTheInsets) {
    auto window = makeKeyWindow();
    // Two 32-point keys 16 points apart whose areas meet half way, as on a keyboard.
    std::vector<std::shared_ptr<TouchAreaButton>> keys;
    int taps[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto key = std::make_shared<TouchAreaButton>(ui::Rect{100 + 48.0 * i, 100, 32, 32});
        key->setTouchAreaInsets({8, 8, 8, 8});
        key->addTarget([&taps, i](ui::Control&) { ++taps[i]; }, ui::kControlEventTouchUpInside);
        window->addSubview(key);
        keys.push_back(key);
    }
    struct Case {
        ui::Point at;
        int key;  // -1: neither
    };
    // Key 0 spans 100 to 132, and 92 to 140 with its insets; key 1 takes 140 to 188 across, so x
    // 139 and x 141 fall to different keys.
    const Case cases[] = {
        {{116, 116}, 0}, {{93, 93}, 0},   {{139, 120}, 0}, {{141, 120}, 1},
        {{116, 139}, 0}, {{116, 141}, -1}, {{91, 116}, -1}, {{187, 116}, 1}, {{189, 116}, -1},
    };
    for (const Case& c : cases) {
        const int before[2] = {taps[0], taps[1]};
        testsupport::tapAt(c.at);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(taps[i] - before[i], c.key == i ? 1 : 0) << c.at.x << "," << c.at.y << " key " << i;
    }
    // pointInside takes the key's own coordinates: -8 is still inside, -8.5 is out.
    EXPECT_TRUE(keys[0]->pointInside({-8, -8}));
    EXPECT_FALSE(keys[0]->pointInside({-8.5, 0}));
}
