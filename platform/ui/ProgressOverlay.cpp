/*
 * Puts a dimmed box with a spinner and optional text over a view, and takes it away again. Showing
 * builds the parts on first use, raises generation_ and fades in; hiding marks the overlay as not
 * showing at once, fades out and then removes it. Because generation_ changes with each show and
 * each effective hide, the end of an old fade can tell that it has been overtaken. The overlay has
 * to be owned by a shared_ptr before it is first shown.
 */
#include "platform/ui/ProgressOverlay.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace ui {
namespace {

constexpr double kBoxPadding = 14;
constexpr double kMaxLabelWidth = 200;

}  // namespace

ProgressOverlay::ProgressOverlay(Rect frame) : View(frame) {}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showAddedTo(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return nullptr;
    auto overlay = std::make_shared<ProgressOverlay>(view->bounds());
    view->addSubview(overlay);
    overlay->showAnimated(animated);
    return overlay;
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::overlayForView(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    const auto overlays = view->subviewsOfType<ProgressOverlay>();
    // Searched from the end, where the topmost subview is. An overlay that is still fading out has
    // showing_ false and is passed over, so a second hide reaches the one beneath it.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if ((*it)->showing_) return *it;
    return nullptr;
}

bool ProgressOverlay::hideForView(const std::shared_ptr<View>& view, bool animated) {
    auto overlay = overlayForView(view);
    if (!overlay) return false;
    overlay->hideAnimated(animated);
    return true;
}

void ProgressOverlay::attachParts() {
    // Runs once. During construction, or without a shared_ptr owner, weak_from_this() is expired
    // and nothing is built.
    if (box_ || weak_from_this().expired()) return;
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::black(0.8));
    box_->layer().cornerRadius = 8;
    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    label_ = std::make_shared<Label>();
    label_->setFont(Font::boldSystemFont(14));
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setNumberOfLines(0);
    addSubview(box_);
    box_->addSubview(spinner_);
    box_->addSubview(label_);
    // Applies a text that was set before the label existed, and hides the label when there is
    // none.
    setLabelText(labelText_);
}

void ProgressOverlay::setLabelText(const std::string& text) {
    setNeedsDisplay();
    labelText_ = text;
    if (label_) {
        label_->setText(text);
        label_->setHidden(text.empty());
    }
    setNeedsLayout();
}

void ProgressOverlay::showAnimated(bool animated) {
    attachParts();
    // Makes the finish of a hide still under way return early, so that it cannot remove the
    // overlay now being shown.
    ++generation_;
    showing_ = true;
    spinner_->startAnimating();
    if (animated) {
        setAlpha(0);
        View::animate(kAnimationDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void ProgressOverlay::hideAnimated(bool animated) {
    if (!showing_) return;
    showing_ = false;
    const unsigned generation = ++generation_;
    // Holds the overlay weakly, so a pending fade does not keep it alive once its owners have let
    // go. The flag passed in is ignored: an interrupted fade still removes the overlay unless the
    // generation has moved on.
    auto finish = [weak = weak_from_this(), generation](bool) {
        auto self = std::static_pointer_cast<ProgressOverlay>(weak.lock());
        if (!self || self->generation_ != generation) return;
        if (self->spinner_) self->spinner_->stopAnimating();
        self->removeFromSuperview();
    };
    if (animated) {
        View::animate(kAnimationDuration, [this] { setAlpha(0); }, finish);
    } else {
        finish(true);
    }
}

void ProgressOverlay::layoutSubviews() {
    // Follows the superview's current bounds, so the overlay keeps covering it after a resize.
    if (auto parent = superview()) setFrame(parent->bounds());
    if (!box_) return;
    const double side = spinner_->bounds().width();
    Size text = labelText_.empty() ? Size{} : label_->sizeThatFits({kMaxLabelWidth, 0});
    // Limits the text's share of the box, which is then at most 228 wide unless the spinner is
    // wider than the text.
    text.width = std::min(text.width, kMaxLabelWidth);
    const double gap = labelText_.empty() ? 0 : 8;
    const double w = std::max(side, text.width) + 2 * kBoxPadding;
    // For a spinner of 40 and a text of 100 by 20, the box is 100 + 28 = 128 wide and 40 + 8 + 20
    // + 28 = 96 high. Without text the gap and text height are 0.
    const double h = side + gap + text.height + 2 * kBoxPadding;
    const Rect b = bounds();
    box_->setFrame({b.midX() - w / 2, b.midY() - h / 2, w, h});
    spinner_->setFrame({(w - side) / 2, kBoxPadding, side, side});
    label_->setFrame({(w - text.width) / 2, kBoxPadding + side + gap, text.width, text.height});
}

}  // namespace ui
