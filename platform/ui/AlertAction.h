#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

// One button of an alert: a title, a style and the handler that runs after the
// alert was dismissed by that button.
class AlertAction {
public:
    enum class Style { Default, Cancel, Destructive };
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> actionWithTitle(std::string title, Style style, Handler handler = nullptr);
    AlertAction(std::string title, Style style, Handler handler);

    const std::string& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Runs the handler once; the action forgets it then, so that a handler that
    // holds its alert does not keep it alive.
    void runHandler();

private:
    std::string title_;
    Style style_;
    Handler handler_;
    bool enabled_ = true;
};

}  // namespace ui
