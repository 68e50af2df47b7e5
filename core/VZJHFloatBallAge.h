#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/SuspendBallAgeDelegte.h"
#include "platform/ui/Button.h"

namespace ui {
class GestureRecognizer;
}

// The age-rating badge that floats over the game from the login start until the
// first role report: the image of the configured rating (age "8", "12", else 16+)
// at the configured edge and height (position "side,offset": side "0" the left
// edge, any other the right; offset in design points from the top). A tap tells
// the delegate; the player can drag it, and it snaps to an edge of the screen
// when let go within 22 points of it. Main queue only.
class VZJHFloatBallAge : public ui::Button {
public:
    static constexpr double kWidth = 35;
    static constexpr double kHeight = 55;
    // How close to an edge a drag must end to snap, and how far from the right and
    // bottom edges the badge then lies, in points.
    static constexpr double kSnapDistance = 22;
    static constexpr double kSnapInset = 44;
    static constexpr double kSnapDuration = 0.5;

    // A badge configured by init, then given this frame and delegate.
    static std::shared_ptr<VZJHFloatBallAge> suspendBallAgeWithFrame(ui::Rect frame,
                                                                     std::weak_ptr<SuspendBallAgeDelegte> delegate);
    // A badge with the rating image, the configured frame, its tap and its drag.
    VZJHFloatBallAge();

    // The image name of the configured rating.
    static std::string ratingImageName();
    // The configured frame on the main window (safe-area insets respected); none
    // when position does not have exactly two parts.
    static std::optional<ui::Rect> configuredFrame();

    std::shared_ptr<SuspendBallAgeDelegte> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SuspendBallAgeDelegte> delegate) { delegate_ = std::move(delegate); }

    // The tap: tells the delegate.
    void suspendBallAgeShow();
    // Every event of the drag: follows the finger, and snaps when it lifts.
    void moveSuspend(ui::GestureRecognizer& pan);

private:
    std::weak_ptr<SuspendBallAgeDelegte> delegate_;
};
