/*
 * Keeps the content view at the cell's size, runs the one-time setup and turns touches into taps.
 * A list may call setUpIfNeeded itself; otherwise joining a superview triggers it. With a tap
 * handler set, the cell consumes its touches; without one they go on to View.
 */
#include "platform/ui/ReusableCell.h"

namespace ui {

ReusableCell::ReusableCell(Rect frame, std::string reuseIdentifier)
    : View(frame), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>()) {
    fitContentView();
}

void ReusableCell::setUpIfNeeded() {
    // Inside a constructor no shared_ptr owns the cell yet; setUp_ then stays false and a later
    // call tries again.
    if (setUp_ || weak_from_this().expired()) return;
    // Set first, so that a call made from within setupCell returns at once.
    setUp_ = true;
    insertSubviewAt(contentView_, 0);
    setupCell();
}

void ReusableCell::didMoveToSuperview() {
    if (superview()) setUpIfNeeded();
}

// The content view follows the cell's size at once, as an autoresizing view would.
void ReusableCell::setSelectedState(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    // The cell types draw their selection.
    setNeedsDisplay();
}

void ReusableCell::fitContentView() { contentView_->setFrame({{0, 0}, bounds().size}); }

void ReusableCell::setFrame(Rect frame) {
    View::setFrame(frame);
    fitContentView();
}

void ReusableCell::setBounds(Rect bounds) {
    View::setBounds(bounds);
    fitContentView();
}

void ReusableCell::touchesBegan(const Touch& touch) {
    if (!tapHandler_) return View::touchesBegan(touch);
    tracking_ = true;
}

void ReusableCell::touchesMoved(const Touch& touch) {
    // Moving out does not end tracking; only where the finger lifts counts.
    if (!tapHandler_) View::touchesMoved(touch);
}

void ReusableCell::touchesEnded(const Touch& touch) {
    if (!tapHandler_) return View::touchesEnded(touch);
    const bool tapped = tracking_ && pointInside(touch.locationInView(this));
    tracking_ = false;
    if (tapped) {
        const auto handler = tapHandler_;  // the handler may reconfigure this cell
        handler(*this);
    }
}

void ReusableCell::touchesCancelled(const Touch& touch) {
    if (!tapHandler_) return View::touchesCancelled(touch);
    tracking_ = false;
}

}  // namespace ui
