/*
 * Lays out and paints the bar for one navigation item. showItem() links the item to the bar, and
 * reloadItem() then swaps the placed views and asks for a layout; the item's setters come back to
 * reloadItem() through that link. layoutSubviews() places the ends first because the title's room
 * depends on them. draw() paints outside the bounds, above and below, and paintOverflow() has to
 * report the same area.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace ui {
namespace {

// The original platform's default tint of bar items.
const Color kDefaultTint = Color::rgb(0, 122, 255);
const Color kHairline = Color::black(0.3);
constexpr double kHairlineWidth = 0.5;
constexpr double kTitleGap = 8;

}  // namespace

NavigationBar::NavigationBar() : View(Rect(0, 0, 0, kHeight)), tintColor_(kDefaultTint) {
    setBackgroundColor(Color::white());
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextColor(titleTextColor_);
    titleLabel_->setTextAlignment(TextAlignment::Center);
}

// Needs a bar owned by a shared_ptr, since shared_from_this() throws otherwise. The old item's
// link is cleared so that its later changes no longer reload this bar.
void NavigationBar::showItem(std::shared_ptr<NavigationItem> item, std::shared_ptr<BarButtonItem> backItem) {
    if (item_ && item_ != item) item_->setBar({});
    item_ = std::move(item);
    backItem_ = std::move(backItem);
    if (item_) item_->setBar(std::static_pointer_cast<NavigationBar>(shared_from_this()));
    reloadItem();
}

void NavigationBar::reloadItem() {
    for (auto* placed : {&titleView_, &leftView_, &rightView_}) {
        // A view that has since moved to another parent is left there.
        if (*placed && (*placed)->superview().get() == this) (*placed)->removeFromSuperview();
        placed->reset();
    }
    if (item_) {
        if (item_->titleView()) {
            titleView_ = item_->titleView();
        } else {
            titleLabel_->setText(item_->title());
            titleView_ = titleLabel_;
        }
        auto left = item_->leftBarButtonItem() ? item_->leftBarButtonItem() : backItem_;
        if (left) leftView_ = left->viewForBar(tintColor_);
        if (auto right = item_->rightBarButtonItem()) rightView_ = right->viewForBar(tintColor_);
    }
    for (const auto& placed : {titleView_, leftView_, rightView_}) {
        if (placed) addSubview(placed);
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void NavigationBar::setTintColor(Color color) {
    setNeedsDisplay();
    tintColor_ = color;
    // The item views were asked for with the old tint, so they are asked for again.
    reloadItem();
}

void NavigationBar::setTitleTextColor(Color color) {
    setNeedsDisplay();
    titleTextColor_ = color;
    titleLabel_->setTextColor(color);
}

void NavigationBar::layoutSubviews() {
    const Rect b = bounds();
    // Each edge is the space taken at that end. With a left item 50 wide and none at the right
    // they are 16 + 50 + 8 = 74 and 16; the title gives up the larger on both sides, so a bar 320
    // wide leaves it 172.
    double leftEdge = kMargin, rightEdge = kMargin;
    if (leftView_) {
        const Size s = leftView_->size();
        leftView_->setFrame({b.x() + kMargin, b.y() + (b.height() - s.height) / 2, s.width, s.height});
        leftEdge = kMargin + s.width + kTitleGap;
    }
    if (rightView_) {
        const Size s = rightView_->size();
        rightView_->setFrame({b.maxX() - kMargin - s.width, b.y() + (b.height() - s.height) / 2, s.width, s.height});
        rightEdge = kMargin + s.width + kTitleGap;
    }
    if (!titleView_) return;
    if (titleView_ == titleLabel_) {
        // The title stays centred on the bar, as wide as the items at both ends allow.
        const double room = std::max(0.0, b.width() - 2 * std::max(leftEdge, rightEdge));
        const Size fit = titleLabel_->sizeWithin({room, b.height()});
        titleLabel_->setFrame({0, 0, fit.width, fit.height});
    }
    titleView_->setCenter(b.center());
}

void NavigationBar::setShadowImage(std::shared_ptr<const Image> image) {
    // The old line and the new one may differ in height: both places repaint.
    setNeedsDisplay();
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

double NavigationBar::lineHeight() const {
    if (!shadowImage_) return kHairlineWidth;
    const double height = shadowImage_->size().height;
    return height > 0 ? height : 1;
}

// A bar at y = 20 without a shadow image gives 20 above and 0.5 below; a bar at or above its
// superview's top has no strip.
EdgeInsets NavigationBar::paintOverflow() const { return {std::max(0.0, frame().minY()), 0, lineHeight(), 0}; }

void NavigationBar::draw(cairo_t* cr) const {
    const Rect b = bounds();
    // The bar's colour reaches up behind the status bar.
    if (frame().minY() > 0) Drawing::fillRect(cr, {b.x(), b.y() - frame().minY(), b.width(), frame().minY()}, backgroundColor());
    const Rect line{b.x(), b.maxY(), b.width(), lineHeight()};
    if (shadowImage_) {
        shadowImage_->drawInRect(cr, line, ContentMode::ScaleToFill);
    } else {
        Drawing::fillRect(cr, line, kHairline);
    }
}

}  // namespace ui
