/*
 * Draws a row's selection highlight and manages its separator line. The table passes its separator
 * settings to showSeparator, which stores the inset for layoutSubviews to turn into a frame.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Drawing.h"
#include "platform/ui/Screen.h"

namespace ui {
namespace {

const Color kSelectedBackground = Color::rgb(217, 217, 217);

}  // namespace

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : ReusableCell({{0, 0}, kDefaultSize}, std::move(reuseIdentifier)), style_(style) {
    setBackgroundColor(Color::white());
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    if (selectionStyle_ == style) return;
    selectionStyle_ = style;
    setNeedsDisplay();
}

void TableViewCell::setSelected(bool selected, bool) { setSelectedState(selected); }

void TableViewCell::showSeparator(bool visible, Color color, EdgeInsets insets) {
    if (!visible) {
        if (separator_) separator_->setHidden(true);
        return;
    }
    // Made on first use, so a cell that never shows a separator has no extra view. It takes no
    // touches, which leaves taps to the cell.
    if (!separator_) {
        separator_ = std::make_shared<View>();
        separator_->setUserInteractionEnabled(false);
    }
    if (separator_->superview().get() != this) addSubview(separator_);
    separator_->setHidden(false);
    separator_->setBackgroundColor(color);
    separatorInset_ = insets;
    setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
    if (!separator_) return;
    // One device pixel: at scale 2 the line is 0.5 high and starts at 43.5 in a cell 44 high. A
    // scale that is not positive counts as 1.
    const double hairline = 1.0 / (Screen::scale() > 0 ? Screen::scale() : 1.0);
    const Rect b = bounds();
    separator_->setFrame({b.x() + separatorInset_.left, b.maxY() - hairline,
                          b.width() - separatorInset_.left - separatorInset_.right, hairline});
}

void TableViewCell::draw(cairo_t* cr) const {
    // Blue, Gray and Default all draw the same grey.
    if (isSelected() && selectionStyle_ != SelectionStyle::None) Drawing::fillRect(cr, bounds(), kSelectedBackground);
}

}  // namespace ui
