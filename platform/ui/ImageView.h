#pragma once

#include <memory>
#include <string>

#include "platform/base/Cancellable.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// Shows an image in its bounds by the view's content mode (scale to fill by
// default). An animated image plays its frames on the loop's clock from the moment
// it is set. As on the original platform, an image view takes no touches unless
// user interaction is turned on.
class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    // Sized to the image.
    explicit ImageView(std::shared_ptr<const Image> image);

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image);
    // The colour of template images.
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color) {
        tintColor_ = color;
        setNeedsDisplay();
    }

    // Shows the remote image at url (through ImageCache::shared()), the placeholder
    // until it is in. A newer call supersedes a load still running. An empty url, or
    // a text that is no http or https URL with a host, loads nothing and shows the
    // placeholder (nothing without one). A failed load keeps the placeholder.
    void setImageURL(const std::string& url, std::shared_ptr<const Image> placeholder = nullptr);
    // The URL last asked for, "" when none.
    const std::string& imageURL() const { return imageURL_; }
    // Whether the image of the URL last asked for is still on its way: the
    // placeholder shows meanwhile. False once it came or failed, and after setImage.
    bool isLoadingImage() const { return loading_; }

    // The frame of an animated image showing now (0 for a still image).
    size_t currentFrame() const;
    Size sizeThatFits(Size size) const override;
    void draw(cairo_t* cr) const override;
    // An image of several frames plays them.
    bool animatesContent() const override;

private:
    std::shared_ptr<const Image> image_;
    Color tintColor_ = Color::rgb(0, 122, 255);
    std::string imageURL_;
    base::Cancellable load_;
    bool loading_ = false;
    double imageSetAt_ = 0;  // loop time, for animated images
};

}  // namespace ui
