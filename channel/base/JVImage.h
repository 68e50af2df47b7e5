#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"

namespace ui {
class Image;
}

// Images of the channel screens. Class operations only.
class JVImage {
public:
    // The image of that name in the channel SDK's resource bundle (VEVUZ.bundle),
    // or in the main bundle when the SDK bundle is missing; nullptr when neither
    // holds it.
    static std::shared_ptr<const ui::Image> sdkImageNamed(const std::string& name);
    // A 1 x 1 image of the colour.
    static std::shared_ptr<const ui::Image> imageWithColor(const ui::Color& color);
};
