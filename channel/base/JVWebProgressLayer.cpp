/*
 * Lengthens a drawn line with a repeating timer: each tick raises strokeEnd_ and asks for a
 * redraw, and draw paints the length reached. Only layerWithFrame makes the timer, so startLoad
 * does nothing on a layer built by the constructor alone, nor after finishedLoad, which ends the
 * timer for good.
 */
#include "channel/base/JVWebProgressLayer.h"

#include <cairo.h>

#include "platform/base/Dispatch.h"
#include "platform/ui/Screen.h"

std::shared_ptr<JVWebProgressLayer> JVWebProgressLayer::layerWithFrame(ui::Rect frame) {
    auto layer = std::make_shared<JVWebProgressLayer>(frame);
    std::weak_ptr<JVWebProgressLayer> weak = layer;
    // The layer owns the timer and the timer its block, so a strong hold here would keep all three
    // alive.
    layer->timer_ = JVTimer::qh_scheduledTimerWithTimeInterval(kTick, true, [weak](JVTimer& timer) {
        if (auto self = weak.lock()) self->pathChanged(timer);
    });
    layer->timer_->pause();
    return layer;
}

JVWebProgressLayer::JVWebProgressLayer(ui::Rect frame) : ui::View(frame) {
    layer().anchorPoint = {0, 0.5};
    setUserInteractionEnabled(false);
}

JVWebProgressLayer::~JVWebProgressLayer() { closeTimer(); }

void JVWebProgressLayer::startLoad() {
    if (timer_) timer_->resumeWithTimeInterval(kTick);
}

void JVWebProgressLayer::pathChanged(JVTimer& timer) {
    // Pausing inside the firing changes the timer's generation, so JVTimer::fire does not schedule
    // the next tick.
    if (strokeEnd_ >= kWaitAt) {
        timer.pause();
        return;
    }
    strokeEnd_ += plusWidth_;
    // At 0.01 a tick, passing 0.8 takes about 80 ticks, some 2.4 s.
    if (strokeEnd_ > kSlowFrom) plusWidth_ = kSlowStep;
    setNeedsDisplay();
}

void JVWebProgressLayer::finishedLoad() {
    closeTimer();
    strokeEnd_ = 1;
    setNeedsDisplay();
    std::weak_ptr<ui::View> weak = weak_from_this();
    base::Dispatch::main().after(kRemoveAfter, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->setHidden(true);
        self->removeFromSuperview();
    });
}

void JVWebProgressLayer::closeTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void JVWebProgressLayer::draw(cairo_t* cr) const {
    if (strokeEnd_ <= 0) return;
    const ui::Color c = strokeColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, kLineWidth);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, ui::Screen::bounds().width() * strokeEnd_, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}
