/*
 * Gives the core's panels a common way to size, cover, close and fill themselves. It holds no
 * state: every method works from its arguments, the status bar or the application. A panel adds
 * its cover first and itself above it, and later hands both back to be closed together.
 */
#include "core/CorePanel.h"

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"

ui::Rect CorePanel::designed(const ui::Rect& landscape, const ui::Rect& portrait) {
    return ui::DesignScale::statusBarIsLandscape() ? ui::DesignScale::L(landscape) : ui::DesignScale::P(portrait);
}

std::shared_ptr<ui::Window> CorePanel::mainWindow() {
    if (auto delegate = ui::Application::shared().delegate()) {
        if (auto window = delegate->window()) return window;
    }
    return ui::Window::keyWindow();
}

std::shared_ptr<ui::Button> CorePanel::addCover(ui::Window& window) {
    const ui::Rect bounds = window.bounds();
    auto cover = std::make_shared<ui::Button>(bounds);
    cover->setBackgroundColor(ui::Color::black(0.3));
    auto blur = std::make_shared<ui::VisualEffectView>(ui::BlurEffectStyle::Dark, bounds);
    blur->setAlpha(0.5);
    cover->addSubview(blur);
    window.addSubview(cover);
    return cover;
}

void CorePanel::removeLater(const std::weak_ptr<ui::View>& cover, std::vector<std::weak_ptr<ui::View>> views) {
    for (const auto& weak : views) {
        if (auto view = weak.lock()) view->setUserInteractionEnabled(false);
    }
    // Added only after the loop above, so the cover goes on taking taps until the removal runs.
    // The queued block holds weak references and keeps no view alive.
    views.push_back(cover);
    base::Dispatch::main().async([views = std::move(views)] {
        for (const auto& weak : views) {
            if (auto view = weak.lock()) view->removeFromSuperview();
        }
    });
}

std::string CorePanel::shownText(const base::Value& object, std::string_view key) {
    return base::Json::text(base::find(object, key)).value_or("");
}

std::optional<ui::TextRange> CorePanel::firstRange(std::string_view text, std::string_view mark) {
    // A search for an empty mark would succeed at 0 and yield an empty range.
    if (mark.empty()) return std::nullopt;
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    // With text "同意《A》" and mark "《A》" the byte offset 6 becomes index 2, and the length is 3.
    return ui::TextRange{base::utf16IndexOfUtf8Offset(text, at), base::utf16Length(mark)};
}
