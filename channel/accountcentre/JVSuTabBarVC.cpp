/*
 * Fills a tab bar with five screens and controls how the whole set may be closed. On loading it
 * styles the bar, registers the scenes, then makes each screen, wraps it in its own navigation
 * controller and adds it as a tab. Two tabs are web pages whose addresses are built from the
 * shared login state and set before the screens are added. Dismissal is held back by the
 * isShouldDismiss flag, which both the logout closure and close set.
 */
#include "channel/accountcentre/JVSuTabBarVC.h"

#include "channel/accountcentre/JVPingNibs.h"
#include "channel/accountcentre/JVSuAccountNibs.h"
#include "channel/accountcentre/JVSuOrderNibs.h"
#include "channel/accountcentre/JVSuPlaceholderVC.h"
#include "channel/accountcentre/JVSuStrategyNibs.h"
#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/accountcentre/JVSuWelfareNibs.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/JVImage.h"
#include "channel/base/JVNavigationController.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Device.h"
#include "platform/base/Percent.h"
#include "platform/base/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

namespace {

constexpr char kTaskPageKeySetting[] = "channelTaskPageKey";

// A missing value becomes an empty one, so its parameter stays in the query with nothing after the
// equals sign.
std::string encoded(const std::optional<std::string>& value) { return base::encodeFormValue(value.value_or("")); }

std::shared_ptr<const ui::Image> tabImage(const std::string& name) {
    // A missing image is passed on as null; without the check the call on it would dereference
    // null.
    auto image = JVImage::sdkImageNamed(name);
    return image ? image->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal) : nullptr;
}

}  // namespace

void JVSuTabBarVC::viewDidLoad() {
    ui::TabBarController::viewDidLoad();
    ui::TabBarAppearance appearance;
    appearance.backgroundColor = ui::Color::white();
    appearance.selectedTitleColor = ui::Color::fromHex(kSelectedTitleColor);
    appearance.shadowImage = JVImage::imageWithColor(ui::Color::rgb(250, 250, 250));
    tabBar()->setStandardAppearance(appearance);
    // A tab bar switches to this second appearance when content is scrolled to its edge, so both
    // are set to keep the bar white.
    tabBar()->setScrollEdgeAppearance(appearance);
    addChildVcs();
}

std::shared_ptr<ui::ViewController> JVSuTabBarVC::tabScreen(const std::string& identifier, const std::string& title) {
    // An unregistered scene and one that yields null both end at the placeholder, so the result is
    // never null.
    if (ui::SceneFactory::hasScene(kStoryboard, identifier)) {
        if (auto screen = ui::SceneFactory::instantiateViewController(kStoryboard, identifier)) return screen;
    }
    return std::make_shared<JVSuPlaceholderVC>(title);
}

void JVSuTabBarVC::addChildVcs() {
    // Registration comes before the first instantiation. The Mine page and the two web pages have
    // no placeholder and are dereferenced at once, so their scenes must exist by then. This runs
    // for each centre that loads, so the installs are repeated.
    JVLoginNibs::install();
    JVSuTabBarNibs::install();
    JVWalletNibs::install();
    JVSuOrderNibs::install();
    JVSuStrategyNibs::install();
    JVSuWelfareNibs::install();
    JVSuAccountNibs::install();
    JVPingNibs::install();

    auto mine = ui::SceneFactory::instantiate<JVSuUserVC>(kStoryboard, "JVSuUserVC");
    // The centre holds the Mine page and the page holds this closure, so a strong capture would
    // form a cycle and keep the centre alive.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mine->logoutBlock = [weak] {
        auto self = std::static_pointer_cast<JVSuTabBarVC>(weak.lock());
        // One logout per centre: a second tap while it closes does nothing.
        if (!self || self->isShouldDismiss) return;
        // Set before the two calls below: it turns away a second logout and lets
        // dismissViewControllerAnimated past its guard.
        self->isShouldDismiss = true;
        if (self->logoutBlock) self->logoutBlock();
        self->dismissViewControllerAnimated(true);
    };
    addChildViewController(mine, "我的", "jv_tabbar_one0", "jv_tabbar_one1");

    addChildViewController(tabScreen("JVSuWelfareVC", "福利"), "福利", "jv_tabbar_two0", "jv_tabbar_two1");

    // Read once while the tabs are built, so the task page carries the time the centre loaded, not
    // the time its tab is tapped.
    const std::string time = ChannelStrings::getNowTimeTimestamp();
    auto task = ui::SceneFactory::instantiate<JVSuWebVC>(kStoryboard, "JVSuWebVC");
    task->name = "任务";
    task->url = taskPageUrl(time);
    addChildViewController(task, "任务", "jv_tabbar_three0", "jv_tabbar_three1");

    addChildViewController(tabScreen("JVSuStrategyVC", "攻略"), "攻略", "jv_tabbar_four0", "jv_tabbar_four1");

    auto service = ui::SceneFactory::instantiate<JVSuWebVC>(kStoryboard, "JVSuWebVC");
    service->name = "客服";
    service->url = servicePageUrl();
    addChildViewController(service, "客服", "jv_tabbar_five0", "jv_tabbar_five1");
}

void JVSuTabBarVC::addChildViewController(const std::shared_ptr<ui::ViewController>& controller,
                                          const std::string& title, const std::string& image,
                                          const std::string& selectedImage) {
    auto item = std::make_shared<ui::TabBarItem>(title, tabImage(image), tabImage(selectedImage));
    controller->setTabBarItem(item);
    auto navigation = std::make_shared<JVNavigationController>();
    navigation->initWithRootViewController(controller);
    // One argument selects the base class's overload, kept visible by the using declaration, so
    // this does not recurse.
    addChildViewController(navigation);
}

void JVSuTabBarVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // With nothing presented and the flag unset, the call returns at once and completion is not
    // run.
    if (!presentedViewController() && !isShouldDismiss) return;
    ui::TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
}

void JVSuTabBarVC::close() {
    // With the flag set, a later logout tap does nothing. The dismissal goes through the
    // presenter, so the guard in dismissViewControllerAnimated is not consulted.
    isShouldDismiss = true;
    if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimated(false);
}

std::string JVSuTabBarVC::taskPageUrl(const std::string& time) {
    ShareVale& state = ShareVale::sharedInstance();
    const std::string userName = state.userName().value_or("");
    // The key enters the digest but not the query. The order of the three parts is fixed, and a
    // name with a space is signed with the space yet sent encoded.
    const std::string sign = ChannelStrings::md5String("username=" + userName + "&appkey=" +
                                                       base::Settings::stringOr(kTaskPageKeySetting, "") +
                                                       "&logintime=" + time);
    return ChannelPaths::url(kTaskPagePath) + "?username=" + encoded(userName) +
           "&device=ios&imel=" + encoded(base::Device::current().advertisingId) + "&gameid=" + encoded(state.gameID()) +
           "&logintime=" + encoded(time) + "&sign=" + sign;
}

std::string JVSuTabBarVC::servicePageUrl() {
    ShareVale& state = ShareVale::sharedInstance();
    return ChannelPaths::url(kServicePagePath) + "?username=" + encoded(state.userName()) +
           "&type=ios&cpsId=" + encoded(state.chanelid()) + "&appid=" + encoded(state.appID());
}
