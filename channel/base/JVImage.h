#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class ImageView;
}  // namespace ui

// Images of the channel screens. Class operations only.
class JVImage {
public:
    // The image of that name in the channel SDK's resource bundle (VEVUZ.bundle),
    // or in the main bundle when the SDK bundle is missing; nullptr when neither
    // holds it.
    static std::shared_ptr<const ui::Image> sdkImageNamed(const std::string& name);
    // A 1 x 1 image of the colour.
    static std::shared_ptr<const ui::Image> imageWithColor(const ui::Color& color);
    // The directions of gradientColorImageFromColors.
    enum GradientType {
        kTopToBottom = 0,
        kLeftToRight = 1,
        kTopLeftToBottomRight = 2,
        kTopRightToBottomLeft = 3,
    };
    // An opaque image of size (scale 1, whole pixels rounded up) with a linear
    // gradient through the colours, evenly spaced and carried on beyond both ends,
    // in the direction gradientType names (any other type: top to bottom); nullptr
    // for an empty size.
    static std::shared_ptr<const ui::Image> gradientColorImageFromColors(const std::vector<ui::Color>& colors,
                                                                         int gradientType, ui::Size imgSize);
    // An address loads into view with the named bundle image (none for an empty
    // name) shown until it arrives; a text that is no address shows the named image,
    // or no picture when none is named.
    static void setGameIconWithUrlStr(ui::ImageView& view, const std::string& url, const std::string& placeIcon);
};
