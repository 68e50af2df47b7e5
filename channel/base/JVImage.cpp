#include "channel/base/JVImage.h"

#include "channel/base/ChannelStrings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<const ui::Image> JVImage::sdkImageNamed(const std::string& name) {
    return ui::Image::named(ChannelStrings::getImagePath(name));
}

std::shared_ptr<const ui::Image> JVImage::imageWithColor(const ui::Color& color) { return ui::Image::withColor(color); }

void JVImage::setGameIconWithUrlStr(ui::ImageView& view, const std::string& url, const std::string& placeIcon) {
    auto image = placeIcon.empty() ? nullptr : sdkImageNamed(placeIcon);
    if (ChannelStrings::isURL(url)) view.setImageURL(url, image);
    else if (image) view.setImage(image);
}
