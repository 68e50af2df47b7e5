#include "channel/base/JVImage.h"

#include "channel/base/ChannelStrings.h"
#include "platform/ui/Image.h"

std::shared_ptr<const ui::Image> JVImage::sdkImageNamed(const std::string& name) {
    return ui::Image::named(ChannelStrings::getImagePath(name));
}

std::shared_ptr<const ui::Image> JVImage::imageWithColor(const ui::Color& color) { return ui::Image::withColor(color); }
