#include "platform/ui/HeldTextLayouts.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include "platform/ui/Font.h"

namespace {

using ui::HeldTextLayouts;

TEST(HeldTextLayoutsTest, FindsALayoutByItsKeyOnlyWhileItIsHeld) {
    HeldTextLayouts held;
    int made = 0;
    auto ask = [&](const std::string& key) {
        return held.layout(key, [&] {
            ++made;
            return pango_layout_new(ui::Font::measuringContext());
        });
    };
    PangoLayout* a = ask("a");
    PangoLayout* again = ask("a");
    EXPECT_EQ(again, a);  // held: not made again
    PangoLayout* b = ask("b");
    EXPECT_NE(b, a);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(held.count(), 2u);
    g_object_unref(again);
    EXPECT_EQ(ask("a"), a);  // one holder left, and the new reference
    g_object_unref(a);
    g_object_unref(a);
    EXPECT_EQ(held.count(), 1u);  // let go: forgotten, not kept
    PangoLayout* anew = ask("a");
    EXPECT_EQ(made, 3);
    g_object_unref(anew);
    g_object_unref(b);
    EXPECT_EQ(held.count(), 0u);
}

// A layout still held when the layouts go is no longer watched.
TEST(HeldTextLayoutsTest, ALayoutOutlivesTheLayoutsThatFoundIt) {
    PangoLayout* layout = nullptr;
    {
        HeldTextLayouts held;
        layout = held.layout("a", [] { return pango_layout_new(ui::Font::measuringContext()); });
    }
    g_object_unref(layout);
}

}  // namespace
