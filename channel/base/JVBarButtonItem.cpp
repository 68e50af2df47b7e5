/*
 * Builds the image button that itemWithTarget then wires and wraps in a bar item.
 */
#include "channel/base/JVBarButtonItem.h"

#include "channel/base/JVImage.h"
#include "platform/ui/Image.h"

std::shared_ptr<ui::Button> JVBarButtonItem::itemButton(const std::string& image, const std::string& highImage,
                                                        ui::Size size) {
    auto button = std::make_shared<ui::Button>();
    const auto background = JVImage::sdkImageNamed(image);
    button->setBackgroundImage(background);
    button->setBackgroundImage(JVImage::sdkImageNamed(highImage), ui::kControlStateHighlighted);
    // A width of 0 takes both sides from the image: {0, 40} with a 24 x 24 image gives 24 x 24.
    // Without an image the given size stays.
    const ui::Size fitted = size.width == 0 && background ? background->size() : size;
    button->setFrame({0, 0, fitted.width, fitted.height});
    return button;
}
