#pragma once

namespace host {

// The desktop's focus and visibility of the host window, as the application's life
// events a phone's system sends when the player switches applications: the
// application is in the foreground while its window is shown and has the focus.
// Losing either (another application, such as the browser the player pays in, took
// the focus; the window was minimised or hidden) is resign-active then
// enter-background; having both again is enter-foreground then become-active
// (ui::Application). A report that changes neither changes nothing. It starts in
// the foreground, as the application starts active. Main thread.
class WindowActivity {
public:
    void focusChanged(bool focused);
    void visibilityChanged(bool visible);

private:
    void update();

    bool focused_ = true;
    bool visible_ = true;
    bool foreground_ = true;
};

}  // namespace host
