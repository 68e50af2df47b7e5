#pragma once

#include <memory>
#include <string>

namespace ui {

class View;

// Posted on the default notification centre each time an overlay takes a message
// to show, on a window or not (there may be no key window): the message as
// userInfo "text", the overlay as the object.
inline constexpr char kMessageOverlayTookMessage[] = "MessageOverlayTookMessage";

// The progress-and-message overlay over the key window: a dark rounded box in the
// middle of the window with either a message in the error style (a cross above the
// text, gone after displayDuration(text)) or the loading state (a spinner and an
// optional status, until dismiss()). It lets touches through. Each layer that shows
// messages keeps its own instance.
//
// showError, show and dismiss post their work to the main queue, where it runs in
// call order on the window that is key then.
class MessageOverlay {
public:
    MessageOverlay();
    ~MessageOverlay();
    MessageOverlay(const MessageOverlay&) = delete;
    MessageOverlay& operator=(const MessageOverlay&) = delete;

    void showError(const std::string& text);
    void show(const std::string& status = "");
    void dismiss();

    // How long a message stays: longer texts longer, between 1.5 and 5 seconds.
    static double displayDuration(const std::string& text);
    // Whether the overlay is on a window now.
    bool isVisible() const;
    // The overlay's view while it is on a window.
    std::shared_ptr<View> view() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace ui
