/*
 * Supplies the view a navigation bar places for an item and runs the item's action on a tap of its
 * title button. The button is built once, but viewForBar recolours and resizes it at each call, so
 * a new tint or appearance colour shows after the next call.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace ui {
namespace {

std::optional<Color>& appearanceSlot() {
    static std::optional<Color> color;
    return color;
}

}  // namespace

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(std::string title, std::function<void()> action)
    : title_(std::move(title)), action_(std::move(action)) {}

void BarButtonItem::performAction() {
    if (action_) action_();
}

std::shared_ptr<View> BarButtonItem::viewForBar(const Color& barTint) {
    if (customView_) return customView_;
    if (!titleButton_) {
        titleButton_ = std::make_shared<Button>();
        titleButton_->setTitle(title_);
        titleButton_->titleLabel()->setFont(Font::systemFont(17));
        // The item owns the button and the button keeps this closure, so a strong capture would
        // make a cycle and neither would be freed.
        titleButton_->addTarget(
            [weak = weak_from_this()](Control&) {
                if (auto self = weak.lock()) self->performAction();
            },
            kControlEventTouchUpInside);
    }
    titleButton_->setTitleColor(tintColor_ ? *tintColor_ : appearanceSlot() ? *appearanceSlot() : barTint);
    titleButton_->sizeToFit();
    return titleButton_;
}

void BarButtonItem::setAppearanceTitleColor(std::optional<Color> color) { appearanceSlot() = color; }

std::optional<Color> BarButtonItem::appearanceTitleColor() { return appearanceSlot(); }

}  // namespace ui
