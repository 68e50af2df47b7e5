#include "tests/fuzz/CentreFixture.h"

#include <functional>
#include <memory>
#include <vector>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/accountcentre/JVPingNibs.h"
#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuAccountNibs.h"
#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuOrderNibs.h"
#include "channel/accountcentre/JVSuStrategyNibs.h"
#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuWelfareNibs.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/base/JVNavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/Window.h"
#include "tests/fuzz/FuzzScreen.h"

namespace fuzz {

namespace {

using Screen = std::function<std::shared_ptr<ui::ViewController>()>;

Screen scene(const char* identifier) {
    return [identifier] { return ui::SceneFactory::instantiateViewController(JVSuTabBarVC::kStoryboard, identifier); };
}

// The centre's screens: its tabs and the screens they push (the review detail is
// reached from a review row, a bill from the Mine page's buttons).
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        scene("JVSuUserVC"),     scene("JVSuWelfareVC"),  scene("JVWelfareVC"),
        [] { return std::make_shared<JVActivityVC>(); },
        scene("JVGiftVC"),       scene("JVServerVC"),     scene("JVSuStrategyVC"),
        [] { return std::make_shared<JVStrategyVC>(); },
        scene("JVPingVC"),       scene("JVSuBillVC"),     scene("JVSuCouponVC"),
        scene("JVSuMyCouponVC"), scene("JVSuOrderVC"),
        [] { return std::make_shared<JVSuMyOrderVC>(); },
        scene("JVSuSubNameVC"),  scene("JVUserMsgVC"),    scene("JVSuPtbVC"),
    };
    return all;
}

// The time a toast shows, a claim's cool-down and a refresh's end take.
constexpr double kAfterAction = 3;
constexpr double kAfterScreen = 10;

void collectLists(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::ScrollView>>& found) {
    if (view->isHidden()) return;
    if (auto list = std::dynamic_pointer_cast<ui::ScrollView>(view)) found.push_back(list);
    for (const auto& sub : view->subviews()) collectLists(sub, found);
}

// The scroll views on screen, back to front.
std::vector<std::shared_ptr<ui::ScrollView>> shownLists() {
    std::vector<std::shared_ptr<ui::ScrollView>> found;
    for (const auto& window : ui::Window::windows()) collectLists(window, found);
    return found;
}

}  // namespace

void CentreFixture::SetUp() {
    ChannelCentreTest::SetUp();
    JVSuTabBarNibs::install();
    JVWalletNibs::install();
    JVSuOrderNibs::install();
    JVSuStrategyNibs::install();
    JVSuWelfareNibs::install();
    JVSuAccountNibs::install();
    JVPingNibs::install();
}

void CentreFixture::open(uint8_t selector) {
    auto navigation = std::make_shared<JVNavigationController>();
    navigation->initWithRootViewController(screens()[selector % screens().size()]());
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    gameWindow->rootViewController()->presentViewController(navigation, false);
    drain();
    paintScreen();
}

void CentreFixture::act(uint8_t choice) {
    const std::vector<std::shared_ptr<ui::View>> views = tappableViews();
    const size_t pick = choice % (views.size() + 2);
    if (pick < views.size()) {
        tapOne(views, static_cast<uint8_t>(pick));
    } else {
        for (const auto& list : shownLists()) {
            const bool pull = pick == views.size();
            if (pull && list->refreshHeader()) list->refreshHeader()->beginRefreshing();
            if (!pull && list->refreshFooter() && list->refreshFooter()->state() == ui::RefreshComponent::State::Idle)
                list->refreshFooter()->beginRefreshing();
        }
    }
    drain();
    advance(kAfterAction);
    paintScreen();
}

void CentreFixture::close() {
    advance(kAfterScreen);
    const auto root = gameWindow->rootViewController();
    root->dismissViewControllerAnimated(false);
    drain();
    const std::vector<std::shared_ptr<ui::View>> left = gameWindow->subviews();
    for (const auto& view : left) {
        if (view != root->view()) view->removeFromSuperview();
    }
    for (const auto& window : ui::Window::windows()) {
        if (window != gameWindow) window->setHidden(true);
    }
    drain();
}

}  // namespace fuzz
