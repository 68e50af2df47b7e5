/*
 * Resolves a path inside the bundle to an image, and wraps such images in framed views that stay
 * empty when the path is null.
 */
#include "props/games/GameImages.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace GameImages {

std::shared_ptr<const ui::Image> image(const std::string& path) { return ui::Image::named("VADUVIVO.bundle/" + path); }

std::shared_ptr<ui::ImageView> imageView(const char* path, const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(path ? image(path) : nullptr);
    view->setFrame(frame);
    return view;
}

}  // namespace GameImages
