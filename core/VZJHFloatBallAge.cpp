/*
 * Draws a draggable rating badge whose image and starting place come from the configuration texts
 * "age" and "position". The constructor applies both and wires the tap and the drag; the factory
 * then overrides the frame and sets the delegate. A tap goes through suspendBallAgeShow to the
 * weakly held delegate, and drag events go through moveSuspend.
 */
#include "core/VZJHFloatBallAge.h"

#include <vector>

#include "core/CorePanel.h"
#include "core/VZJHGokDataFormat.h"
#include "platform/base/Text.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

std::shared_ptr<VZJHFloatBallAge> VZJHFloatBallAge::suspendBallAgeWithFrame(
    ui::Rect frame, std::weak_ptr<SuspendBallAgeDelegte> delegate) {
    auto badge = std::make_shared<VZJHFloatBallAge>();
    // Replaces the frame the constructor may have taken from the configuration.
    badge->setFrame(frame);
    badge->setDelegate(std::move(delegate));
    return badge;
}

VZJHFloatBallAge::VZJHFloatBallAge() {
    setBackgroundImage(ui::Image::named(ratingImageName()));
    if (auto frame = configuredFrame()) setFrame(*frame);
    setAccessibilityIdentifier("VZJHFloatBallAge");
    // The target and the recognizer belong to the badge, so they never outlive it.
    addTarget([this](ui::Control&) { suspendBallAgeShow(); }, ui::kControlEventTouchUpInside);
    addGestureRecognizer(
        std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer& pan) { moveSuspend(pan); }));
}

std::string VZJHFloatBallAge::ratingImageName() {
    const std::string age = VZJHGokDataFormat::configurationText("age");
    if (age == "8") return "VADUVIVO.bundle/age8";
    if (age == "12") return "VADUVIVO.bundle/age12";
    // Ages are compared as text, so "08" lands here as well.
    return "VADUVIVO.bundle/age16";
}

std::optional<ui::Rect> VZJHFloatBallAge::configuredFrame() {
    const std::vector<std::string> parts = base::split(VZJHGokDataFormat::configurationText("position"), ",");
    if (parts.size() != 2) return std::nullopt;
    const double width = ui::DesignScale::ofStatusBar(kWidth);
    const double height = ui::DesignScale::ofStatusBar(kHeight);
    const double y = ui::DesignScale::ofStatusBar(base::intValue(parts[1]));
    const auto window = CorePanel::mainWindow();
    const ui::EdgeInsets insets = window ? window->safeAreaInsets() : ui::EdgeInsets{};
    // For "0,120" the badge starts at the left inset, 120 scaled points down. For "1,120" on a
    // 390-point screen with no right inset and a scaled width of 35, x is 390 - 35 - 0 - 2 = 353.
    const double x = parts[0] == "0" ? insets.left : ui::Screen::bounds().width() - width - insets.right - 2;
    return ui::Rect{x, y, width, height};
}

void VZJHFloatBallAge::suspendBallAgeShow() {
    if (auto delegate = this->delegate()) delegate->suspendBallAgeDidSelect();
}

void VZJHFloatBallAge::moveSuspend(ui::GestureRecognizer& pan) {
    auto parent = superview();
    if (!parent) return;
    const ui::Point location = pan.locationInView(parent.get());
    setCenter(location);
    // Snapping is decided from the finger's last place, not from the badge's edges.
    if (pan.state() != ui::GestureRecognizer::State::Ended) return;
    const ui::Rect screen = ui::Screen::bounds();
    auto snap = [](std::function<void()> move) { ui::View::animate(kSnapDuration, move); };
    // The four tests are independent, so a release near a corner snaps both ways. On a 390-point
    // wide screen, letting go at x 375 passes 390 - 22 = 368 and moves the left edge to 390 - 44 =
    // 346.
    if (location.x < kSnapDistance) snap([this] { setX(0); });
    if (location.x > screen.width() - kSnapDistance) snap([this, screen] { setX(screen.width() - kSnapInset); });
    if (location.y > screen.height() - kSnapDistance) snap([this, screen] { setY(screen.height() - kSnapInset); });
    if (location.y < kSnapDistance) snap([this] { setY(0); });
}
