#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/PlatformTest.h"

namespace ui {
class TableView;
class ViewController;
}  // namespace ui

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
// One finger through the windows' touch routing, in two halves: it goes down on the
// centre of view (returns the view that took it) and is lifted there, or dragged
// out of view's bounds and lifted outside them.
std::shared_ptr<ui::View> touchDown(const std::shared_ptr<ui::View>& view);
void touchUpInside(const std::shared_ptr<ui::View>& view);
void touchUpOutside(const std::shared_ptr<ui::View>& view);
// Types text into the current first responder as the host's keyboard does: one
// character at a time, "\n" as the Return key. False when typing stopped because
// no first responder took it (none, one that takes no typing, or it resigned).
bool typeText(const std::string& text);
// Taps the cell of the row, scrolled into view first, as a user selects it. Returns
// the view that took the tap (nullptr for a row that does not exist).
std::shared_ptr<ui::View> selectRow(ui::TableView& table, const ui::IndexPath& indexPath);
// The top-most controller of the chain presented on the window's root controller;
// nullptr when nothing is presented.
std::shared_ptr<ui::ViewController> presentedController(const ui::Window& window);

// Turns view about its anchor without end, half a turn every duration seconds (a
// layer animation keyed "turn"), as spinners and wheels turn.
void turnWithoutEnd(ui::View& view, double duration = 0.25);

// The folder where tests write their screenshots (inside the build folder).
std::filesystem::path screenshotDir();
// Writes every visible window as a PNG named name.png and returns its path.
std::filesystem::path screenshot(const std::string& name);
std::filesystem::path screenshotOf(ui::View& view, const std::string& name);
// The pixels of view painted alone at scale 2 on black, row by row, for comparing
// two drawings of a view.
std::vector<unsigned char> pixelsOf(ui::View& view);

// Empties the window list; every window that was in it lets go of its root
// controller, so a screen still open when a test ends is freed with its window.
void closeAllWindows();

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
