#include "props/screens/PropsScreenContainer.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/screens/VZJHPorPropsGiftsView.h"
#include "props/screens/VZJHPropsDiscountView.h"
#include "props/screens/VZJHPropsGiftsView.h"
#include "props/screens/VZJHPropsMallView.h"
#include "props/screens/VZPorPropsDiscountView.h"
#include "props/screens/VZPorPropsMallView.h"

std::shared_ptr<PropsScreenContainer> PropsScreenContainer::make(const std::string& type, bool landscape) {
    if (type == "1") {
        if (landscape) return std::make_shared<VZJHPropsGiftsView>();
        return std::make_shared<VZJHPorPropsGiftsView>();
    }
    if (type == "2") {
        if (landscape) return std::make_shared<VZJHPropsMallView>();
        return std::make_shared<VZPorPropsMallView>();
    }
    if (landscape) return std::make_shared<VZJHPropsDiscountView>();
    return std::make_shared<VZPorPropsDiscountView>();
}

std::vector<std::shared_ptr<PropsScreenContainer>> PropsScreenContainer::openContainers() {
    auto window = PropsMainWindow::window();
    if (!window) return {};
    std::vector<std::shared_ptr<PropsScreenContainer>> open = window->subviewsOfType<PropsScreenContainer>();
    if (auto root = window->rootViewController()) {
        for (const auto& container : root->view()->subviewsOfType<PropsScreenContainer>()) open.push_back(container);
    }
    return open;
}
