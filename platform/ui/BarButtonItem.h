#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace ui {

class Button;
class View;

// An item at the left or right end of a navigation bar: either a custom view
// (placed as it is, keeping its size) or a title with an action, which the bar
// shows as a title button. A title's colour is the item's tint colour, else the
// application-wide appearance colour of bar button titles, else the bar's tint.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    explicit BarButtonItem(std::shared_ptr<View> customView);
    BarButtonItem(std::string title, std::function<void()> action);

    std::shared_ptr<View> customView() const { return customView_; }
    const std::string& title() const { return title_; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(Color color) { tintColor_ = color; }
    // What a tap on the title button runs.
    void performAction();

    // The view the bar places: the custom view, or the title button (made on
    // first use) coloured for a bar of the given tint.
    std::shared_ptr<View> viewForBar(const Color& barTint);

    // The title colour of every bar button item of the application (normal state).
    static void setAppearanceTitleColor(std::optional<Color> color);
    static std::optional<Color> appearanceTitleColor();

private:
    std::shared_ptr<View> customView_;
    std::string title_;
    std::function<void()> action_;
    std::optional<Color> tintColor_;
    std::shared_ptr<Button> titleButton_;
};

}  // namespace ui
