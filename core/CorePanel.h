#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextRange.h"

namespace ui {
class Button;
class View;
class Window;
}  // namespace ui

// What the aggregation core's panels (consent alert, web-pay sheet, notices,
// age-rating badge, sub-account chooser) share: they are plain views laid out in
// design points on the landscape design screen when the status bar is landscape
// (either side) and on the portrait one otherwise, and each lies on the window over
// a full-window cover that swallows taps without doing anything. Main queue only.
class CorePanel {
public:
    // One of two design rectangles, by the status-bar orientation, scaled as
    // ui::DesignScale::ofStatusBar scales one.
    static ui::Rect designed(const ui::Rect& landscape, const ui::Rect& portrait);
    // The window the core puts its badge on: the application delegate's window when
    // it has one, else the key window; nullptr without either.
    static std::shared_ptr<ui::Window> mainWindow();
    // Adds the cover to window: a button without action, black at alpha 0.3 under a
    // dark blur at alpha 0.5, the size of the window's bounds. Returns it.
    static std::shared_ptr<ui::Button> addCover(ui::Window& window);
    // Closes a panel: its views (the panel, its close button, ...) stop taking taps at
    // once, so that a second tap before they go lands on the cover, which swallows
    // it; they and the cover leave the screen from a later turn of the main queue.
    // Views already gone are skipped.
    static void removeLater(const std::weak_ptr<ui::View>& cover, std::vector<std::weak_ptr<ui::View>> views);
    // The text of a reply member as a panel shows it: a text as it stands, a number
    // in decimal; "" for anything else (missing, null, an object), so that no panel
    // reads "(null)".
    static std::string shownText(const base::Value& object, std::string_view key);
    // The UTF-16 range of mark's first occurrence in text, where the panels put
    // their links; none when it does not occur or is empty.
    static std::optional<ui::TextRange> firstRange(std::string_view text, std::string_view mark);
};
