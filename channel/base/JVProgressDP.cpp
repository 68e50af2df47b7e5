/*
 * Draws a ring of pulsing dots, optionally with a title whose trailing dots cycle. The constructor
 * places the dots at scale zero; show starts their animations one after another, and showWithTitle
 * adds the label and the timer that drives it. The view tree owns ring, dots and label, while the
 * members and delayed blocks hold them weakly, so work that comes due after they are gone does
 * nothing.
 */
#include "channel/base/JVProgressDP.h"

#include <cmath>
#include <numbers>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/ui/Font.h"

namespace {

// The title with its cycling dots, by the label's tag.
const char* const kTitleFormats[] = {"%@...", "%@..", "%@."};

}  // namespace

JVProgressDP::JVProgressDP(ui::Rect frame) : ui::View(frame) { setup(); }

void JVProgressDP::setup() {
    auto ring = std::make_shared<ui::View>(bounds());
    const ui::Point centre{ring->width() / 2, ring->height() / 2};
    const ui::Point first{ring->width() / 2, kDotTop};
    for (int i = 0; i < kInstanceCount; ++i) {
        const double angle = 2 * std::numbers::pi / kInstanceCount * i;
        // Rotates the vector from the centre to the top dot by the angle. In a 100 by 100 view the
        // centre is (50, 50) and the first dot (50, 10); the second, at 40 degrees, lands near
        // (75.7, 19.4). The radius follows from the height alone.
        const double dx = first.x - centre.x, dy = first.y - centre.y;
        auto dot = std::make_shared<ui::View>(ui::Rect{0, 0, kDotSize, kDotSize});
        dot->setCenter({centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                        centre.y + dx * std::sin(angle) + dy * std::cos(angle)});
        dot->setBackgroundColor(ui::Color::gray());
        dot->layer().cornerRadius = kDotSize / 2;
        dot->setTransform(ui::AffineTransform::scale(0, 0));
        ring->addSubview(dot);
        if (i == 0) dotLayer = dot;
    }
    replayer = ring;
    addSubview(ring);
}

void JVProgressDP::show() {
    auto ring = replayer.lock();
    if (!ring) return;
    const auto& dots = ring->subviews();
    for (size_t i = 0; i < dots.size(); ++i) {
        std::weak_ptr<ui::View> weakDot = dots[i];
        // Each dot starts its endless shrink one ninth of a cycle after the one
        // before it; until then it stays at nothing.
        base::Dispatch::main().after(kCycle / kInstanceCount * double(i), [weakDot] {
            auto dot = weakDot.lock();
            if (!dot) return;
            // Full size becomes the dot's own scale; the repeating animation then overrides what
            // is drawn.
            dot->setTransform(ui::AffineTransform::identity());
            ui::LayerAnimation shrink;
            shrink.keyPath = kScaleAnimation;
            shrink.fromValue = 1;
            shrink.toValue = 0;
            shrink.duration = kCycle;
            shrink.repeatCount = ui::LayerAnimation::kRepeatForever;
            shrink.timing = ui::TimingFunction::easeInEaseOut();
            dot->layer().addAnimation(std::move(shrink), kScaleAnimation);
        });
    }
}

void JVProgressDP::showWithTitle(const std::string& text) {
    title = text;
    show();
    auto ring = replayer.lock();
    if (!ring) return;
    auto made = std::make_shared<ui::Label>();
    made->setTextColor(ui::Color::gray());
    made->setFont(ui::Font::systemFont(15));
    made->setText(base::format(kTitleFormats[0], title));
    made->setTag(0);
    // Measured once, with three dots, the longest form, so the shorter ones fit the same frame.
    made->sizeToFit();
    made->setCenter({ring->center().x, ring->frame().maxY() + kLabelGap + made->height() / 2});
    addSubview(made);
    label = made;
    // shared_from_this requires that a shared_ptr already owns this view. The timer's block holds
    // it weakly, since the view owns the timer and a strong reference would form a cycle.
    std::weak_ptr<JVProgressDP> weak = std::static_pointer_cast<JVProgressDP>(shared_from_this());
    timer_ = JVTimer::qh_scheduledTimerWithTimeInterval(kLabelTick, true, [weak](JVTimer&) {
        if (auto self = weak.lock()) self->changeLable();
    });
}

void JVProgressDP::changeLable() {
    auto shown = label.lock();
    if (!shown) return;
    // Tags run 0, 1, 2, 0 and index kTitleFormats, so the number of formats and the 3 must agree.
    const int next = (shown->tag() + 1) % 3;
    shown->setTag(next);
    shown->setText(base::format(kTitleFormats[next], title));
}

void JVProgressDP::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    if (auto ring = replayer.lock()) {
        for (const auto& dot : ring->subviews()) dot->layer().removeAnimation(kScaleAnimation);
        ring->removeFromSuperview();
    }
    if (auto shown = label.lock()) shown->removeFromSuperview();
    // There is no timer when only show was used.
    if (timer_) timer_->invalidate();
    timer_.reset();
}
