/*
 * Shows one picture, set directly or loaded by URL, and picks the frame to draw from the time
 * since it was set. Both ways go through setImage, which restarts the animation and clears
 * loading_, so setImageURL raises that flag only afterwards.
 */
#include "platform/ui/ImageView.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/FrameTime.h"
#include "platform/ui/ImageCache.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<const Image> image)
    : ImageView(Rect({0, 0}, image ? image->size() : Size{})) {
    // The size was read in the initializer above, before the image is moved away here.
    setImage(std::move(image));
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
    setNeedsDisplay();
    loading_ = false;
    image_ = std::move(image);
    imageSetAt_ = base::Dispatch::dispatcher()->monotonicNow();
    animatesContentChanged();
}

void ImageView::setImageURL(const std::string& url, std::shared_ptr<const Image> placeholder) {
    load_.cancel();
    // Nothing to load, or a text that names nothing this view can load: the
    // placeholder, so that a view bound again never keeps the picture of what it
    // showed before.
    if (!ImageCache::isLoadableUrl(url)) {
        imageURL_.clear();
        setImage(std::move(placeholder));
        return;
    }
    imageURL_ = url;
    ImageCache& cache = ImageCache::shared();
    if (auto cached = cache.memoryImage(url)) {
        setImage(std::move(cached));
        return;
    }
    setImage(std::move(placeholder));
    loading_ = true;
    std::weak_ptr<View> weak = weak_from_this();
    load_ = cache.loadImage(url, [weak, url](std::shared_ptr<const Image> image) {
        auto self = std::static_pointer_cast<ImageView>(weak.lock());
        // The view may be gone, or bound to another URL since; a late picture must not replace the
        // newer one.
        if (!self || self->imageURL_ != url) return;
        self->loading_ = false;
        if (image) self->setImage(std::move(image));
    });
}

size_t ImageView::currentFrame() const {
    if (!image_ || image_->frames().empty() || image_->frameDuration() <= 0) return 0;
    const double elapsed = FrameTime::now() - imageSetAt_;
    // With 4 frames of 0.1 s, 0.95 s after the start gives floor(9.5) = 9, and 9 % 4 shows frame
    // 1. The maximum with 0 covers a frame time earlier than imageSetAt_, which is read from
    // another clock call.
    return static_cast<size_t>(std::max(0.0, std::floor(elapsed / image_->frameDuration()))) % image_->frames().size();
}

bool ImageView::animatesContent() const {
    return image_ && image_->frames().size() > 1 && image_->frameDuration() > 0;
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }

void ImageView::draw(cairo_t* cr) const {
    if (image_) image_->drawInRect(cr, bounds(), contentMode(), tintColor_, currentFrame());
}

}  // namespace ui
