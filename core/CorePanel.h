#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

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
    // Takes the views (a panel, its cover, ...) off the screen from a later turn of
    // the main queue, as closing a panel does; views already gone are skipped.
    static void removeLater(std::vector<std::weak_ptr<ui::View>> views);
    // The UTF-16 range of mark's first occurrence in text, where the panels put
    // their links; none when it does not occur or is empty.
    static std::optional<ui::TextRange> firstRange(std::string_view text, std::string_view mark);
};
