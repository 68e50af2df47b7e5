#pragma once

#include <memory>
#include <string>

#include "channel/base/JVActions.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

// Bar items of the channel screens. Class operations only; main queue.
class JVBarButtonItem {
public:
    // A bar item holding a custom button that calls action on target (held weakly)
    // when tapped: the channel bundle's image named image as its background, the
    // one named highImage when highlighted, sized to size or, when its width is 0,
    // to the background image.
    template <typename Owner, typename Action>
    static std::shared_ptr<ui::BarButtonItem> itemWithTarget(const std::shared_ptr<Owner>& target, Action action,
                                                             const std::string& image, const std::string& highImage,
                                                             ui::Size size) {
        auto button = itemButton(image, highImage, size);
        JVActions::connect(*button, target, action);
        return std::make_shared<ui::BarButtonItem>(button);
    }

private:
    static std::shared_ptr<ui::Button> itemButton(const std::string& image, const std::string& highImage, ui::Size size);
};
