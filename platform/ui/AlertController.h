#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertAction.h"
#include "platform/ui/ViewController.h"

namespace ui {

class Button;
class Label;
class TextField;

// An alert (the alert style; there is no action sheet): a title (absent and empty
// show alike), a message, text fields and buttons. Presented with
// presentViewController on any controller, it covers its window with a dimming
// view and shows a white rounded panel, 270 points wide, in the middle: the title
// (bold 17), the message (13), the text fields, then the buttons, side by side
// when there are two (the cancel action at the left) and one above the other
// otherwise (the cancel action at the bottom).
//
// A tap on a button dismisses the alert; the action's handler runs once the
// dismissal is over and can still read textFields(). The alert then lets go of
// its actions, so handlers that hold the alert do not keep it alive.
class AlertController : public ViewController {
public:
    static constexpr double kPanelWidth = 270;

    static std::shared_ptr<AlertController> alertControllerWithTitle(const std::optional<std::string>& title,
                                                                     const std::optional<std::string>& message);
    AlertController(const std::optional<std::string>& title, const std::optional<std::string>& message);

    const std::string& message() const { return message_; }
    void setMessage(const std::string& message) { message_ = message; }
    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    // configure runs at once on the new field (preset text, placeholder, ...).
    void addTextField(const std::function<void(TextField&)>& configure = nullptr);
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return textFields_; }

    // The white panel (built when the alert appears).
    std::shared_ptr<View> panel() const { return panel_; }

    // Test hooks: the frontmost alert on screen (windows front to back), and a
    // tap on the enabled action of that title (false when there is none).
    static std::shared_ptr<AlertController> topAlert();
    bool tapActionWithTitle(const std::string& title);

    void loadView() override;
    void viewWillAppear(bool animated) override;

protected:
    void layoutContentViews() override;

private:
    void buildPanel();
    std::shared_ptr<Button> makeButton(const std::shared_ptr<AlertAction>& action);
    void actionTapped(std::shared_ptr<AlertAction> action);

    std::string message_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::vector<std::shared_ptr<TextField>> textFields_;
    std::shared_ptr<View> panel_;
    bool answered_ = false;
};

}  // namespace ui
