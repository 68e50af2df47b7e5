/*
 * Shows a title, an image and a background chosen by control state. Titles, images and insets sit
 * in content_, created at the first write that needs it, and the label and image view are made
 * once there is something to show or a caller asks for them. Content setters store a value and
 * call updateContent, which pushes the current values into the two subviews; layoutSubviews then
 * places them through contentRects. The background is not a subview: draw paints it.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {
namespace {

// Moves by half the difference of opposite insets and keeps the size, as for a rect centred in the
// inset area: left 10 and right 0 move it 5 to the right.
Rect shiftedByInsets(Rect rect, const EdgeInsets& insets) {
    return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

}  // namespace

Button::Button(Rect frame) : Control(frame) {}

const std::shared_ptr<Label>& Button::titleLabel() const {
    if (!titleLabel_) const_cast<Button*>(this)->makeParts();
    return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView() const {
    if (!imageView_) const_cast<Button*>(this)->makeParts();
    return imageView_;
}

// Makes both parts together, so code that finds titleLabel_ set may use imageView_ as well. Both
// start hidden until there is content for them.
void Button::makeParts() {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    titleLabel_->setHidden(true);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    imageView_->setHidden(true);
    // Must come last: updateContent uses both parts, and finding titleLabel_ set keeps it from
    // calling makeParts again.
    updateContent();
}

Button::Content& Button::content() {
    if (!content_) content_ = std::make_unique<Content>();
    return *content_;
}

// One shared empty Content stands in until something is stored, so reading neither allocates nor
// needs a null check.
const Button::Content& Button::shown() const {
    static const Content none;
    return content_ ? *content_ : none;
}

EdgeInsets Button::contentEdgeInsets() const { return shown().contentEdgeInsets; }

EdgeInsets Button::titleEdgeInsets() const { return shown().titleEdgeInsets; }

EdgeInsets Button::imageEdgeInsets() const { return shown().imageEdgeInsets; }

// Tries the exact state, then its single parts in the order disabled, selected, highlighted, then
// normal. For selected and highlighted together, a value stored for selected alone wins over one
// for highlighted alone. Null means that none of these has a value.
template <typename T>
const T* Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
    if (auto it = values.find(state); it != values.end()) return &it->second;
    for (unsigned part : {kControlStateDisabled, kControlStateSelected, kControlStateHighlighted}) {
        if (!(state & part)) continue;
        if (auto it = values.find(part); it != values.end()) return &it->second;
    }
    if (auto it = values.find(kControlStateNormal); it != values.end()) return &it->second;
    return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
    setNeedsDisplay();
    // An empty title is stored too and is an exact match, so it hides the normal title in that
    // state instead of falling back to it.
    content().titles[state] = title;
    updateContent();
}

std::string Button::title(unsigned state) const {
    const std::string* t = lookup(shown().titles, state);
    return t ? *t : std::string();
}

void Button::setTitleColor(const Color& color, unsigned state) {
    setNeedsDisplay();
    content().titleColors[state] = color;
    updateContent();
}

Color Button::titleColor(unsigned state) const {
    const Color* c = lookup(shown().titleColors, state);
    return c ? *c : Color::white();
}

void Button::setImage(std::shared_ptr<const Image> image, unsigned state) {
    setNeedsDisplay();
    if (image) content().images[state] = std::move(image);
    else if (content_) content_->images.erase(state);
    updateContent();
}

std::shared_ptr<const Image> Button::image(unsigned state) const {
    const auto* i = lookup(shown().images, state);
    return i ? *i : nullptr;
}

// Backgrounds live outside content_ and need only a redraw, so a button with nothing but a
// background never makes its label and image view.
void Button::setBackgroundImage(std::shared_ptr<const Image> image, unsigned state) {
    setNeedsDisplay();
    if (image) backgroundImages_[state] = std::move(image);
    else backgroundImages_.erase(state);
}

std::shared_ptr<const Image> Button::backgroundImage(unsigned state) const {
    const auto* i = lookup(backgroundImages_, state);
    return i ? *i : nullptr;
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state) {
    setNeedsDisplay();
    if (title) content().attributedTitles[state] = std::move(*title);
    else if (content_) content_->attributedTitles.erase(state);
    updateContent();
}

std::optional<AttributedString> Button::attributedTitle(unsigned state) const {
    const AttributedString* t = lookup(shown().attributedTitles, state);
    return t ? std::optional<AttributedString>(*t) : std::nullopt;
}

// Shares its slots with setBackgroundImage, so for one state the later call replaces the earlier.
void Button::setBackgroundColor(const Color& color, unsigned state) { setBackgroundImage(Image::withColor(color), state); }

void Button::setContentEdgeInsets(EdgeInsets insets) {
    setNeedsDisplay();
    content().contentEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    setNeedsDisplay();
    content().titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    setNeedsDisplay();
    content().imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
    setNeedsDisplay();
    // The base class must take the new state before updateContent reads the values for it; the
    // selected and highlighted setters keep the same order.
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected) {
    setNeedsDisplay();
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted) {
    setNeedsDisplay();
    Control::setHighlighted(highlighted);
    updateContent();
}

void Button::updateContent() {
    if (!titleLabel_) {
        const Content& c = shown();
        // Colours and insets alone show nothing and so make no parts. Otherwise makeParts calls
        // back into this method to fill them, which is why it returns right after.
        if (c.titles.empty() && c.attributedTitles.empty() && c.images.empty()) return;
        makeParts();
        return;
    }
    // An attributed title takes precedence over a plain one.
    if (auto attributed = currentAttributedTitle()) {
        titleLabel_->setAttributedText(std::move(attributed));
    } else {
        titleLabel_->setText(currentTitle());
    }
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(currentImage());
    imageView_->setHidden(!imageView_->image());
    attachParts();
    setNeedsLayout();
}

void Button::attachParts() {
    if (!titleLabel_ || weak_from_this().expired()) return;  // none yet, or still being made: added once owned
    // The image view goes in first, at the back, because the label is then inserted relative to
    // it.
    if (!imageView_->superview()) insertSubviewAt(imageView_, 0);
    if (!titleLabel_->superview()) insertSubviewAbove(titleLabel_, imageView_.get());
}

// Adds parts that were made before a shared_ptr owned the button, when attachParts had to give up.
void Button::didMoveToSuperview() { attachParts(); }

// Needs both parts to exist. Image and title are centred as one block, image on the left, and each
// is then shifted by its own insets without moving the other.
void Button::contentRects(Rect& imageRect, Rect& titleRect) const {
    const EdgeInsets& titleInsets = shown().titleEdgeInsets;
    const EdgeInsets& imageInsets = shown().imageEdgeInsets;
    const Rect content = bounds().insetBy(shown().contentEdgeInsets);
    Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
    // An image larger than the room for it shrinks, keeping its aspect.
    const Rect imageRoom = content.insetBy(imageInsets);
    if (imageSize.width > 0 && imageSize.height > 0 &&
        (imageSize.width > imageRoom.width() || imageSize.height > imageRoom.height())) {
        // The smaller ratio fits both sides: a 40 by 20 image in a 20 by 20 room gets k = 0.5 and
        // becomes 20 by 10. The floor of 0 keeps insets larger than the button from giving a
        // negative size.
        const double k = std::max(0.0, std::min(imageRoom.width() / imageSize.width, imageRoom.height() / imageSize.height));
        imageSize = {imageSize.width * k, imageSize.height * k};
    }
    Size titleSize;
    if (!titleLabel_->text().empty()) {
        // The title gets only the width the image leaves over, after the image has been shrunk.
        const double room = std::max(0.0, content.width() - imageSize.width - titleInsets.left - titleInsets.right);
        const double height = std::max(0.0, content.height() - titleInsets.top - titleInsets.bottom);
        titleSize = titleLabel_->sizeWithin({room, height});
        titleSize.height = std::min(titleSize.height, height);
    }
    // With content from 0 to 100, an image 20 wide and a title 40 wide, left is 50 - 30 = 20 and
    // the title begins at 40.
    const double left = content.midX() - (imageSize.width + titleSize.width) / 2;
    imageRect = shiftedByInsets({left, content.midY() - imageSize.height / 2, imageSize.width, imageSize.height},
                                imageInsets);
    titleRect = shiftedByInsets(
        {left + imageSize.width, content.midY() - titleSize.height / 2, titleSize.width, titleSize.height},
        titleInsets);
}

void Button::layoutSubviews() {
    if (!titleLabel_) return;
    attachParts();
    Rect imageRect, titleRect;
    contentRects(imageRect, titleRect);
    imageView_->setFrame(imageRect);
    titleLabel_->setFrame(titleRect);
}

// Ignores the offered size and the title and image insets. A 20 by 20 image, a 40 by 18 title and
// content insets of 5 all round give 70 by 30. It reads the parts directly, since the accessors
// would create them.
Size Button::sizeThatFits(Size) const {
    const Size image = imageView_ && imageView_->image() ? imageView_->image()->size() : Size{};
    const Size title = !titleLabel_ || titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({0, 0});
    const EdgeInsets& c = shown().contentEdgeInsets;
    return {image.width + title.width + c.left + c.right, std::max(image.height, title.height) + c.top + c.bottom};
}

void Button::draw(cairo_t* cr) const {
    if (auto background = currentBackgroundImage()) background->drawInRect(cr, bounds(), ContentMode::ScaleToFill);
}

}  // namespace ui
