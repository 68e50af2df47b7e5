#include "tests/fuzz/CentreFixture.h"

#include <functional>
#include <memory>
#include <vector>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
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

// The centre's screens: those of its tabs, their pages and the screens they push
// (the review detail is reached from a review row).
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

// The taps of one input: enough for every view of a screen and of what it pushes
// to get its turn, few enough to keep an input short.
constexpr size_t kMaxTaps = 40;
// A refresh ends on a later turn; a claim's cool-down and a toast take longer and
// go on while the next taps come, and are over when the screen closes.
constexpr double kAfterTap = 1.2;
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
    // The centre registers its scenes as its view loads.
    (void)std::make_shared<JVSuTabBarVC>()->view();
}

void CentreFixture::open(uint8_t selector) {
    auto navigation = std::make_shared<JVNavigationController>();
    navigation->initWithRootViewController(screens()[selector % screens().size()]());
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    gameWindow->rootViewController()->presentViewController(navigation, false);
    drain();
    paintScreen();
}

void CentreFixture::useScreen() {
    pullAndScroll(true);
    fuzz::tapEverything(kMaxTaps, [this] {
        drain();
        advance(kAfterTap);
    });
    pullAndScroll(false);
    paintScreen();
}

void CentreFixture::pullAndScroll(bool pull) {
    for (const auto& list : shownLists()) {
        if (pull && list->refreshHeader()) {
            list->refreshHeader()->beginRefreshing();
            drain();
        }
        if (list->refreshFooter() && list->refreshFooter()->state() == ui::RefreshComponent::State::Idle)
            list->refreshFooter()->beginRefreshing();
        drain();
    }
    advance(kAfterTap);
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
