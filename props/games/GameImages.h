#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class ImageView;
}  // namespace ui

// The mini-game pages' bundle images, named by their path inside VADUVIVO.bundle
// ("gifts/card_start"). Free functions; main queue.
namespace GameImages {

std::shared_ptr<const ui::Image> image(const std::string& path);
// An image view of the image at path (none for a null path) in frame.
std::shared_ptr<ui::ImageView> imageView(const char* path, const ui::Rect& frame);

}  // namespace GameImages
