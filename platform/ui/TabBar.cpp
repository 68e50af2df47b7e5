/*
 * Shows a row of equally wide item buttons under a shadow line and reports taps without changing
 * the selection itself. The setters for items, selection, colours and appearance store their value
 * and go through reloadItems, which hands each button its item, state and resolved colour and lays
 * the bar out at once. A tap travels the other way, from the button through didSelectItem; the
 * selected index moves only when setSelectedIndex is called. The bar has to be owned by a
 * shared_ptr before it is given items, because they and the buttons receive a reference to it.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Drawing.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace ui {
namespace {

const Color kDefaultTint = Color::rgb(0, 122, 255);
const Color kDefaultUnselected = Color::systemGray();
const Color kHairline = Color::black(0.3);
constexpr double kHairlineWidth = 0.5;
constexpr double kImageSide = 25;
constexpr double kImageTop = 6;
constexpr double kTitleFontSize = 10;

}  // namespace

// One item of the bar: its image (tinted unless it keeps its own colours) above
// its title. A tap anywhere on it selects it.
class TabBar::ItemButton final : public View {
public:
    ItemButton(std::weak_ptr<TabBar> bar, size_t index) : bar_(std::move(bar)), index_(index) {
        title_ = std::make_shared<Label>();
        title_->setFont(Font::systemFont(kTitleFontSize));
        title_->setTextAlignment(TextAlignment::Center);
        addSubview(title_);
    }

    // Copies what the button needs for the state, so a later change to the item shows only after
    // another update. The title colour also tints the image.
    void update(const TabBarItem& item, bool selected, const Color& titleColor) {
        image_ = selected ? item.selectedImage() : item.image();
        color_ = titleColor;
        setNeedsDisplay();
        title_->setText(item.title());
        title_->setTextColor(titleColor);
        setNeedsLayout();
    }

    void layoutSubviews() override {
        const Rect b = bounds();
        // 6 + 25 + 2 = 33: the title starts 2 points under the image box, leaving 16 of the
        // button's 49 points.
        const double top = kImageTop + kImageSide + 2;
        title_->setFrame({b.x(), b.y() + top, b.width(), title_->font().lineHeight()});
    }

    void draw(cairo_t* cr) const override {
        if (!image_) return;
        const Rect b = bounds();
        const Rect box{b.midX() - kImageSide / 2, b.y() + kImageTop, kImageSide, kImageSide};
        if (image_->renderingMode() == Image::RenderingMode::AlwaysOriginal) {
            image_->drawInRect(cr, box, ContentMode::ScaleAspectFit);
        } else {
            // Any mode other than AlwaysOriginal is drawn as a template, so the image takes the
            // title's colour.
            image_->withRenderingMode(Image::RenderingMode::AlwaysTemplate)
                ->drawInRect(cr, box, ContentMode::ScaleAspectFit, color_);
        }
    }

    void touchesEnded(const Touch& touch) override {
        // A finger that slid off the button before lifting selects nothing.
        if (!bounds().contains(touch.locationInView(this))) return;
        // The lock keeps the bar alive while the block runs; if the bar is already gone, the tap
        // is dropped.
        auto bar = bar_.lock();
        if (bar && bar->didSelectItem) bar->didSelectItem(index_);
    }

private:
    // Weak, since the bar owns its buttons and a strong reference would form a cycle.
    std::weak_ptr<TabBar> bar_;
    // Fixed for the button's life. It stays right when buttons are reused, because a button keeps
    // its place in the row.
    size_t index_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<const Image> image_;
    Color color_;
};

TabBar::TabBar()
    : View(Rect(0, 0, 0, kHeight)), tintColor_(kDefaultTint), unselectedItemTintColor_(kDefaultUnselected) {
    setBackgroundColor(Color::white());
    // A subview, so that it is painted and repainted with the bar although it lies
    // outside the bar's bounds.
    shadowView_ = std::make_shared<ImageView>();
    shadowView_->setContentMode(ContentMode::ScaleToFill);
    addSubview(shadowView_);
    updateShadow();
}

void TabBar::setShadowImage(std::shared_ptr<const Image> image) {
    shadowImage_ = std::move(image);
    updateShadow();
}

void TabBar::updateShadow() {
    const TabBarAppearance* look = standardAppearance_ ? &*standardAppearance_ : nullptr;
    // The appearance's shadow wins over the bar's own; with neither, the view has no image and its
    // background colour paints the hairline.
    auto shadow = look && look->shadowImage ? look->shadowImage : shadowImage_;
    double height = kHairlineWidth;
    if (shadow) height = shadow->size().height > 0 ? shadow->size().height : 1;
    shadowView_->setImage(shadow);
    shadowView_->setBackgroundColor(shadow ? Color::clear() : kHairline);
    // The negative y puts the lower edge of the line on y = 0: a hairline covers -0.5 to 0. The
    // width is that of the bar now, so layoutSubviews calls this again after a resize.
    shadowView_->setFrame({0, -height, bounds().width(), height});
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    setNeedsDisplay();
    // Old items are detached before the new ones are attached, so an item in both lists is left
    // with this bar. The selected index is kept; if it lies beyond the new list, no button shows
    // as selected.
    for (const auto& item : items_) item->setBar({});
    items_ = std::move(items);
    auto self = std::static_pointer_cast<TabBar>(shared_from_this());
    for (const auto& item : items_) item->setBar(self);
    reloadItems();
}

void TabBar::setSelectedIndex(size_t index) {
    setNeedsDisplay();
    // An index beyond the items clears the selection, so the items have to be set before one of
    // them can be selected.
    selectedIndex_ = index < items_.size() ? index : kNoSelection;
    reloadItems();
}

void TabBar::setTintColor(Color color) {
    setNeedsDisplay();
    tintColor_ = color;
    reloadItems();
}

void TabBar::setUnselectedItemTintColor(Color color) {
    setNeedsDisplay();
    unselectedItemTintColor_ = color;
    reloadItems();
}

void TabBar::setStandardAppearance(TabBarAppearance appearance) {
    setNeedsDisplay();
    standardAppearance_ = std::move(appearance);
    updateShadow();
    reloadItems();
}

// The first colour that is set wins: the item's, then the appearance's, then the bar's. A selected
// item without a selected colour goes on to the tint colour, not to its normal title colour.
Color TabBar::titleColorFor(const TabBarItem& item, bool selected) const {
    if (selected) {
        if (item.selectedTitleColor()) return *item.selectedTitleColor();
        if (standardAppearance_ && standardAppearance_->selectedTitleColor) return *standardAppearance_->selectedTitleColor;
        return tintColor_;
    }
    if (item.titleColor()) return *item.titleColor();
    if (standardAppearance_ && standardAppearance_->titleColor) return *standardAppearance_->titleColor;
    return unselectedItemTintColor_;
}

void TabBar::reloadItems() {
    // Buttons are made anew only when the number of items changes; otherwise the existing ones are
    // updated in place. Only this branch needs the bar to be owned by a shared_ptr.
    if (buttons_.size() != items_.size()) {
        for (const auto& button : buttons_) button->removeFromSuperview();
        buttons_.clear();
        auto self = std::static_pointer_cast<TabBar>(shared_from_this());
        for (size_t i = 0; i < items_.size(); ++i) {
            buttons_.push_back(std::make_shared<ItemButton>(self, i));
            addSubview(buttons_.back());
        }
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        const bool selected = i == selectedIndex_;
        buttons_[i]->update(*items_[i], selected, titleColorFor(*items_[i], selected));
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void TabBar::setFrame(Rect frame) {
    const Size old = bounds().size;
    View::setFrame(frame);
    // Moving the bar without resizing it needs no new layout.
    if (bounds().size != old) setNeedsLayout();
}

void TabBar::setBounds(Rect bounds) {
    const Size old = this->bounds().size;
    View::setBounds(bounds);
    if (this->bounds().size != old) setNeedsLayout();
}

void TabBar::layoutSubviews() {
    updateShadow();
    if (buttons_.empty()) return;
    const Rect b = bounds();
    // A bar 320 wide with 4 items gives buttons of 80 at 0, 80, 160 and 240. Their height stays
    // kHeight, so in a taller bar the extra space is left below them.
    const double width = b.width() / double(buttons_.size());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame({b.x() + width * double(i), b.y(), width, kHeight});
    }
}

void TabBar::draw(cairo_t* cr) const {
    const Rect b = bounds();
    const TabBarAppearance* look = standardAppearance_ ? &*standardAppearance_ : nullptr;
    // The colour goes first, so it shows through where the background image is transparent.
    if (look && look->backgroundColor) Drawing::fillRect(cr, b, *look->backgroundColor);
    if (auto background = look && look->backgroundImage ? look->backgroundImage : backgroundImage_) {
        background->drawInRect(cr, b, ContentMode::ScaleToFill);
    }
}

}  // namespace ui
