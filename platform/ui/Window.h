#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TouchRouter.h"
#include "platform/ui/View.h"

namespace ui {

class ViewController;

// A top-level view. Visible windows are kept by the window list (back to front by
// level, then by the order they became visible); one of them is the key window.
// Touches from the host go to the frontmost visible window that has a view under
// the finger. A window becomes visible through makeKeyAndVisible() or
// setHidden(false); the list holds it until it is hidden.
//
// The root view controller's view fills the window beneath every other subview;
// it is put in (loaded on first use) when the window becomes visible or, on a
// visible window, when the root is set, and its controller gets the appearance
// callbacks then; hiding the window makes it disappear. Controllers presented in
// the window add their views above the others at the time of presentation.
class Window : public View {
public:
    static constexpr double kLevelNormal = 0;
    static constexpr double kLevelStatusBar = 1000;
    static constexpr double kLevelAlert = 2000;

    explicit Window(Rect frame);
    Window();  // the main screen's bounds
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level);
    void makeKeyAndVisible();
    void makeKeyWindow();
    void resignKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;
    // True while the window is in the window list.
    bool isVisible() const;
    // The screen's safe-area insets where they overlap this window.
    EdgeInsets windowSafeAreaInsets() const;

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Visible windows, back to front.
    static std::vector<std::shared_ptr<Window>> windows();
    static std::shared_ptr<Window> keyWindow();
    // Routes a touch in screen coordinates to the frontmost window that takes it;
    // false when no native view took it.
    static bool routeTouch(TouchPhase phase, Point screenPoint);
    // Forgets every window (tests).
    static void resetAll();

    bool sendTouch(TouchPhase phase, Point windowPoint);
    // Screen coordinates to this window's coordinates.
    Point fromScreen(Point screenPoint) const;

private:
    void layoutSubviews() override;
    // Puts the root controller's view in and runs its appearance callbacks.
    void showRootView();
    std::shared_ptr<ViewController> rootViewController_;
    TouchRouter router_;
    double level_ = kLevelNormal;
    unsigned long order_ = 0;
};

}  // namespace ui
