#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class View;
}

// The channel SDK's toast: a black rounded box with white bold text, two thirds of
// the way down a view, that fades out over 2 s after 0.3 s and then removes itself;
// touches go through it while it fades. Class operations only; main queue.
class HVJMessage {
public:
    static constexpr double kFadeDelay = 0.3;
    static constexpr double kFadeDuration = 2.0;

    // No text, or a blank one, shows nothing. The text wraps when it is wider than
    // the view less 40.
    static void showMessage(const std::optional<std::string>& text, const std::shared_ptr<ui::View>& superView);
    // The same over the top window (HVJWindowManager::topWindow); nothing without one.
    static void showMessage(const std::optional<std::string>& text);
    // The width of the text on one line in the system font of fontSize (13 when 0 or
    // less); an empty text is measured as "无".
    static double getWidthWithText(std::string_view text, double height, double fontSize);
};
