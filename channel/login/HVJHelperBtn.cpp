/*
 * Turns touches on the floating button into a tap or a drag, and runs the timer of the play-time
 * upload. touchesMoved sets isMoving once the finger is far enough away; on release endDo reads it
 * and either opens the account centre or docks the button through checkingDirection and
 * startAnimation. Both docking and screenFlag rest on the window size taken in the constructor.
 * The account centre and the upload timer are registered with ShareVale's login, whose end closes
 * them.
 */
#include "channel/login/HVJHelperBtn.h"

#include <cmath>

#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/HVJWindowManager.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVGameOverView.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"
#include "platform/base/TimerSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

constexpr char kRightImage[] = "jv_suIcon_right.png";
constexpr char kLeftImage[] = "jv_suIcon_left.png";
constexpr char kCenterImage[] = "jv_suIcon_center.png";
// Measured from the button's centre, not from where the touch began.
constexpr double kDragThreshold = 30;
constexpr double kPointsPerSecond = 600;
constexpr double kSnapDuration = 0.1;
// The 30 is half of kWidth: it keeps the image in the half that stays on the screen when the
// button's centre lies on a side edge.
constexpr ui::EdgeInsets kRightInsets{0, 0, 0, 30};
constexpr ui::EdgeInsets kLeftInsets{0, 30, 0, 0};

}  // namespace

std::shared_ptr<HVJHelperBtn> HVJHelperBtn::shared() {
    return base::Registry::pointer<HVJHelperBtn>([] {
        std::shared_ptr<HVJHelperBtn> button(new HVJHelperBtn());
        if (auto window = HVJWindowManager::topWindow()) window->addSubview(button);
        // status is still 0 here, so this only sets screenFlag and moves nothing.
        button->recordScreenStatus();
        return button;
    });
}

void HVJHelperBtn::show() { shared()->setHidden(false); }

void HVJHelperBtn::hide() { shared()->setHidden(true); }

HVJHelperBtn::HVJHelperBtn() {
    auto window = HVJWindowManager::topWindow();
    const ui::Rect bounds = window ? window->bounds() : ui::Screen::bounds();
    keyWindowWidth = bounds.width();
    keyWindowHeight = bounds.height();
    // The centre starts on the right edge: in a window 375 wide, x is 345 and the centre 375, just
    // where startAnimation docks it for kRight.
    setFrame({keyWindowWidth - kWidth / 2, 30, kWidth, kHeight});
    imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    setDockedLook(kRightImage, kRightInsets);
    status = 0;
    setAccessibilityIdentifier("HVJHelperBtn");
    // The block gets the button as its sender; capturing a shared pointer instead would let the
    // button keep itself alive.
    addTarget(
        [](ui::Control& sender) {
            auto& button = static_cast<HVJHelperBtn&>(sender);
            button.endDo();
        },
        ui::kControlEventTouchUpInside);
}

void HVJHelperBtn::setDockedLook(const char* image, ui::EdgeInsets insets) {
    setAlpha(kDockedAlpha);
    setImage(JVImage::sdkImageNamed(image));
    setImageEdgeInsets(insets);
}

void HVJHelperBtn::touchesMoved(const ui::Touch& touch) {
    ui::Button::touchesMoved(touch);
    auto parent = superview();
    if (!parent) return;
    const ui::Point location = touch.locationInView(parent.get());
    // touchCount goes through 0, 1 and 2 during a touch: the first move is passed over, later ones
    // wait for the threshold, and from 2 on the button follows the finger without a further
    // distance test.
    if (touchCount == 0) {
        touchCount = 1;
        return;
    }
    if (touchCount == 1) {
        const float dx = static_cast<float>(location.x - center().x);
        const float dy = static_cast<float>(location.y - center().y);
        if (std::sqrt(dx * dx + dy * dy) < kDragThreshold) return;
        touchCount = 2;
    }
    if (touch.view.lock().get() != this) return;
    // The docked alpha doubles as a mark of the docked look. 0.5 has an exact binary form, so ==
    // works; 0.51 makes the test fail on the next move, so the image is swapped once per drag.
    if (alpha() == kDockedAlpha) {
        setAlpha(0.51);
        setImage(JVImage::sdkImageNamed(kCenterImage));
        setImageEdgeInsets({});
    }
    isMoving = true;
    btnAnimations = kNone;
    starMoveToCenter(location);
}

void HVJHelperBtn::starMoveToCenter(ui::Point point) {
    // The duration grows with the distance, which gives one speed: 60 points take 60 / 600 = 0.1
    // s.
    const double distance = std::hypot(point.x - center().x, point.y - center().y);
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::View::animate(distance / kPointsPerSecond, [weak, point] {
        if (auto self = weak.lock()) self->setCenter(point);
    });
}

void HVJHelperBtn::endDo() {
    // Reset for taps and drags alike, or the next touch would start at the stage this one reached.
    touchCount = 0;
    recordScreenStatus();
    if (!isMoving) {
        doShowHelperVC();
        return;
    }
    isMoving = false;
    btnAnimations = checkingDirection();
    startAnimation(btnAnimations);
}

// The sides are tested first, then a nearer top or bottom takes over. In a window of 375 by 667, a
// centre at (350, 20) has dr 25 and y 20, so it gives kTop; (350, 300) gives kRight and (200, 300)
// kNone. A distance of exactly 60 still counts for the sides, but not for top and bottom.
int HVJHelperBtn::checkingDirection() const {
    const float x = static_cast<float>(center().x);
    const float y = static_cast<float>(center().y);
    const float dr = static_cast<float>(keyWindowWidth) - x;
    const float db = static_cast<float>(keyWindowHeight) - y;
    if (dr <= kEdge) {
        if (db < dr) return kBottom;
        if (y < dr) return kTop;
        return kRight;
    }
    if (x <= kEdge) {
        if (y < x) return kTop;
        if (x > db) return kBottom;
        return kLeft;
    }
    if (db < kEdge) return kBottom;
    if (y < kEdge) return kTop;
    return kNone;
}

void HVJHelperBtn::startAnimation(int direction) {
    if (direction == kNone) {
        setStatus(1);
        return;
    }
    // Status 0 keeps moveWhenTouchToChangesStatus from pushing the button back off the edge it is
    // about to reach.
    setStatus(0);
    std::weak_ptr<ui::View> weakView = weak_from_this();
    HVJHelperBtn* self = this;
    auto key = ui::Application::shared().keyWindow();
    const bool homeIndicator = key && key->safeAreaInsets().bottom > 0;
    ui::View::animate(kSnapDuration, [weakView, self, direction, homeIndicator] {
        if (!weakView.lock()) return;
        const ui::Point c = self->center();
        switch (direction) {
            case kLeft:
                // screenFlag 0 means a window at least as wide as it is high. With a bottom inset
                // as well, the button stops whole at x 60 instead of hanging half over the left
                // edge, and counts as free.
                if (homeIndicator && self->screenFlag == 0) {
                    self->setCenter({kEdge, c.y});
                    self->setStatus(1);
                } else {
                    self->setCenter({0, c.y});
                    self->setDockedLook(kLeftImage, kLeftInsets);
                }
                break;
            case kTop:
                // In a window higher than wide the centre stops at y 60, so the 90 points of the
                // button reach from 15 to 105.
                if (self->screenFlag == 1) {
                    self->setCenter({c.x, kEdge});
                    self->btnAnimations = kNone;
                    self->setStatus(1);
                } else {
                    self->setCenter({c.x, 0});
                }
                break;
            case kRight:
                self->setCenter({self->keyWindowWidth, c.y});
                self->setDockedLook(kRightImage, kRightInsets);
                break;
            // Of the values checkingDirection gives, only kBottom arrives here, since kNone has
            // returned above.
            default:
                self->setCenter({c.x, self->keyWindowHeight});
                break;
        }
    });
}

void HVJHelperBtn::setStatus(int value) {
    status = value;
    moveWhenTouchToChangesStatus();
}

// Brings a free button back from an edge. The exact comparisons match because startAnimation sets
// these very values; in a window 375 wide, x goes from 375 to 315.
void HVJHelperBtn::moveWhenTouchToChangesStatus() {
    if (status != 1) return;
    if (center().x == 0) starMoveToCenter({kEdge, center().y});
    if (center().x == keyWindowWidth) starMoveToCenter({keyWindowWidth - kEdge, center().y});
    if (center().y == keyWindowHeight) starMoveToCenter({center().x, keyWindowHeight - kEdge});
    if (center().y == 0) starMoveToCenter({center().x, kEdge});
}

void HVJHelperBtn::recordScreenStatus() {
    screenFlag = keyWindowHeight > keyWindowWidth ? 1 : 0;
    moveWhenTouchToChangesStatus();
}

void HVJHelperBtn::doShowHelperVC() {
    hide();
    auto centre = std::make_shared<JVSuTabBarVC>();
    centre->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    std::weak_ptr<HVJHelperBtn> weak = std::static_pointer_cast<HVJHelperBtn>(shared_from_this());
    centre->logoutBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The login ends in the channel before the game hears of it: its screens
        // close and its answers still on the way reach nothing.
        ShareVale::sharedInstance().endLogin();
        // The block is optional: without one the logout still ends the login and the upload.
        if (self->FailedBlock) self->FailedBlock(kLogoutMessage, kLogoutCode);
        // Also drops the timer pointer, which the closing registered in startTimer does not do.
        self->stopTimer();
    };
    auto window = HVJWindowManager::topWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) return;
    root->presentViewController(centre, true);
    // The centre shows the account of this login: its end closes it.
    std::weak_ptr<JVSuTabBarVC> closing = centre;
    ShareVale::sharedInstance().login().closeAtEnd(centre, [closing] {
        if (auto shown = closing.lock()) shown->close();
    });
}

void HVJHelperBtn::startTimer() {
    base::log("开启定时器");
    stopTimer();
    auto source = std::make_shared<base::TimerSource>(base::Dispatch::global());
    // The handler holds its own source weakly; a strong pointer would be a cycle that keeps the
    // timer alive.
    std::weak_ptr<base::TimerSource> weakTimer = source;
    auto counter = std::make_shared<int>(0);
    source->setEventHandler([weakTimer, counter] {
        // The timer fires on a global queue, while ShareVale and the views belong to the main
        // queue. The check stands after the hop because the timer may be cancelled in between.
        base::Dispatch::main().async([weakTimer, counter] {
            if (!weakTimer.lock() || weakTimer.lock()->isCancelled()) return;
            // The schedule starts at 0, so the first tick falls on the login itself and is passed
            // over; uploads follow after about 120 s, 240 s and so on.
            if ((*counter)++ == 0) return;
            JVLoginAPI::doUploadUserOlineTimeBlock([weakTimer](const std::optional<std::string>&) {
                // An answer that comes after its login ended (a logout, or the next
                // login's upload in its place) covers nothing.
                auto running = weakTimer.lock();
                if (!running || running->isCancelled()) return;
                // Cancelled before the view goes up: an answer to another upload still on its way
                // then returns at the check above and adds no second view.
                running->cancel();
                auto window = HVJWindowManager::topWindow();
                if (window) window->addSubview(std::make_shared<JVGameOverView>(ui::Screen::bounds()));
            });
        });
    });
    source->schedule(0, kUploadInterval);
    source->resume();
    timer = source;
    // The upload is of this login: its end stops it.
    ShareVale::sharedInstance().login().closeAtEnd(source, [weakTimer] {
        if (auto running = weakTimer.lock()) running->cancel();
    });
}

void HVJHelperBtn::stopTimer() {
    if (timer) timer->cancel();
    timer = nullptr;
}

bool HVJHelperBtn::isTimerRunning() const { return timer && !timer->isCancelled(); }
