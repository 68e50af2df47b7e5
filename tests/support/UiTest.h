#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/PlatformTest.h"

namespace testsupport {

// Depth-first search of root's tree (root included) for a visible-or-not view of
// type T that satisfies pred.
template <typename T = ui::View>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root, const std::function<bool(const T&)>& pred = nullptr) {
    if (!root) return nullptr;
    if (auto t = std::dynamic_pointer_cast<T>(root); t && (!pred || pred(*t))) return t;
    for (const auto& sub : root->subviews()) {
        if (auto hit = findView<T>(sub, pred)) return hit;
    }
    return nullptr;
}

// Views whose accessibility label (text or title) is text, in every visible window
// (front first) or under root.
std::shared_ptr<ui::View> findByText(const std::string& text, const std::shared_ptr<ui::View>& root = nullptr);
std::shared_ptr<ui::View> findByAccessibilityId(const std::string& id, const std::shared_ptr<ui::View>& root = nullptr);
std::shared_ptr<ui::View> findByTag(int tag, const std::shared_ptr<ui::View>& root = nullptr);

// Taps the centre of view through the windows' real touch routing, so a covered,
// hidden or disabled view does not get the tap. Returns the view that took it.
std::shared_ptr<ui::View> tap(const std::shared_ptr<ui::View>& view);
// Taps a point in screen coordinates.
std::shared_ptr<ui::View> tapAt(ui::Point screenPoint);
// Taps the text view's text just inside the first occurrence of mark (on its second
// character), as a finger on a link there would.
std::shared_ptr<ui::View> tapText(const ui::TextView& view, const std::string& mark);
// Drags from one screen point to another in steps.
void pan(ui::Point from, ui::Point to, int steps = 5);

// The folder where tests write their screenshots (inside the build folder).
std::filesystem::path screenshotDir();
// Writes every visible window as a PNG named name.png and returns its path.
std::filesystem::path screenshot(const std::string& name);
std::filesystem::path screenshotOf(ui::View& view, const std::string& name);

// PlatformTest plus a clean window list and the default phone profile
// (667 x 375 landscape at scale 2, no safe-area insets).
class UiTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A key window of the screen's size with a white root view.
    std::shared_ptr<ui::Window> makeKeyWindow();
};

}  // namespace testsupport
