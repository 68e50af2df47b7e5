#include "props/screens/PropsScreenContainer.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/screens/PropsPlaceholderContainer.h"

std::shared_ptr<PropsScreenContainer> PropsScreenContainer::make(const std::string& type, bool landscape) {
    return std::make_shared<PropsPlaceholderContainer>(type, landscape);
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
