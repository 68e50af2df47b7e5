#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace ui {

class ImageView;
class Label;

// A button of the custom type: per state a title (plain or attributed), a title
// colour, an image and a background image. A state without its own value shows the
// value of its disabled, selected or highlighted part, else the normal state's.
//
// Content: the image and the title side by side, centred in the bounds less the
// content insets; each is then moved by half the difference of its own insets
// (left - right, top - bottom), as the original platform does, so that insets of
// minus the other part's size stack the image above the title. The background
// image fills the bounds.
class Button : public Control {
public:
    explicit Button(Rect frame = {});

    void setTitle(const std::string& title, unsigned state = kControlStateNormal);
    std::string title(unsigned state) const;
    void setTitleColor(const Color& color, unsigned state = kControlStateNormal);
    Color titleColor(unsigned state) const;
    void setImage(std::shared_ptr<const Image> image, unsigned state = kControlStateNormal);
    std::shared_ptr<const Image> image(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, unsigned state = kControlStateNormal);
    std::shared_ptr<const Image> backgroundImage(unsigned state) const;
    void setAttributedTitle(std::optional<AttributedString> title, unsigned state = kControlStateNormal);
    std::optional<AttributedString> attributedTitle(unsigned state) const;
    // The background image of the state becomes a 1 x 1 image of the colour.
    using View::setBackgroundColor;
    void setBackgroundColor(const Color& color, unsigned state);

    // The values of the current state.
    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<const Image> currentImage() const { return image(state()); }
    std::shared_ptr<const Image> currentBackgroundImage() const { return backgroundImage(state()); }
    std::optional<AttributedString> currentAttributedTitle() const { return attributedTitle(state()); }

    // The title label (set its font and lines here) and the image view. Both are
    // made when first asked for, or when the button gets a title or an image: a
    // button that shows only its background (one of a great many) has neither.
    const std::shared_ptr<Label>& titleLabel() const;
    const std::shared_ptr<ImageView>& imageView() const;
    EdgeInsets contentEdgeInsets() const;
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const;
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const;
    void setImageEdgeInsets(EdgeInsets insets);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(cairo_t* cr) const override;
    std::string accessibilityLabel() const override { return currentTitle(); }

protected:
    void didMoveToSuperview() override;

private:
    // The value for state: its own, else that of its disabled, selected or
    // highlighted part, else the normal one; nullptr when there is none.
    template <typename T>
    static const T* lookup(const std::map<unsigned, T>& values, unsigned state);
    // Makes the title label and the image view and shows the current state in them.
    void makeParts();
    // Shows the current state's title and image (making the parts for the first).
    void updateContent();
    // Puts the image view and title label into the tree once the button is owned.
    void attachParts();
    // Where the image view and the title label go.
    void contentRects(Rect& imageRect, Rect& titleRect) const;

    // What the button shows besides its background, made with the first of it: a
    // button that shows only a background image keeps none.
    struct Content {
        std::map<unsigned, std::string> titles;
        std::map<unsigned, Color> titleColors;
        std::map<unsigned, std::shared_ptr<const Image>> images;
        std::map<unsigned, AttributedString> attributedTitles;
        EdgeInsets contentEdgeInsets;
        EdgeInsets titleEdgeInsets;
        EdgeInsets imageEdgeInsets;
    };
    // The content, made if there is none yet; shown() reads it, or the empty one.
    Content& content();
    const Content& shown() const;

    std::map<unsigned, std::shared_ptr<const Image>> backgroundImages_;
    std::unique_ptr<Content> content_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace ui
