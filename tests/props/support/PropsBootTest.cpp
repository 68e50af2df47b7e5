/*
 * Prepares the surroundings in which the menu screens start: a menu catalogue in the test bundle,
 * a role, and ready answers for the service's requests. SetUp() writes the catalogue and installs
 * the answers before a test body runs. A test may then swap the boot reply, hold one request back,
 * add the real images or turn the phone. containers() finds the menu screens that opened as a
 * result.
 */
#include "tests/props/support/PropsBootTest.h"

#include <filesystem>
#include <map>

#include "devserver/BootSamples.h"
#include "platform/base/Device.h"
#include "platform/base/Plist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/props/support/PropsSignedForms.h"

namespace testsupport {

namespace {

// id names the entry itself and menuId the menu it belongs to. They are equal for the main menus,
// while the extra entries 211 and 21 both carry "9".
base::Value entry(const char* id, const char* title, const char* menuId) {
    return {{"id", id}, {"title", title}, {"menu_id", menuId}, {"menu_name", std::string("menu") + id}};
}

// The app's catalogue: gift packs 9, 19, 3, 4, 6, 8, 10; mall 11 to 15; discount 2,
// 7, 5, 18, 20; extra sub-menus 211 and 21 of menu 9.
base::Value catalogue() {
    base::Value gifts =
        base::Value::array({entry("9", "每日福利", "9"), entry("19", "幸运翻牌", "19"), entry("3", "VIP礼包", "3"),
                            entry("4", "赞助特权", "4"), entry("6", "累计充值", "6"), entry("8", "在线福利", "8"),
                            entry("10", "节日福利", "10")});
    base::Value hall =
        base::Value::array({entry("11", "资源柜", "11"), entry("12", "福利转盘", "12"), entry("13", "超级转盘", "13"),
                            entry("14", "赞助道具", "14"), entry("15", "在线转盘", "15")});
    base::Value discount =
        base::Value::array({entry("2", "限时礼包", "2"), entry("7", "限购礼包", "7"), entry("5", "VIP特惠", "5"),
                            entry("18", "大额礼包", "18"), entry("20", "无限充值", "20")});
    base::Value extra = base::Value::array({entry("211", "日常福利", "9"), entry("21", "问卷调查", "9")});
    // Each group goes under its own key, and the order within a group is the order written above.
    return {{"menuGiftInfo", gifts}, {"menuHallInfo", hall}, {"discountInfo", discount}, {"extraSubmenuInfo", extra}};
}

}  // namespace

void PropsBootTest::SetUp() {
    PropsTest::SetUp();
    writeBundleFile("VADUVIVO.bundle/MenuInfo.plist", base::Plist::writeXml(catalogue()));
    answerSamples(BootSamples::bootReply());
}

VZJSuperRoleModel PropsBootTest::role(const std::string& level) {
    // Starts from the role of the signed requests and replaces three fields, so its other fields
    // stay as they are there. The level is a text: "5" would fall into the range 1-10, and the
    // default "15" into neither range.
    VZJSuperRoleModel model = signedRequestRole();
    model.role_level = level;
    model.service_name = "一区";
    model.game_id = "1001";
    return model;
}

void PropsBootTest::answerSamples(const base::Value& bootReply, const std::string& held) {
    std::map<std::string, base::Value> replies = {{"/report/boot", bootReply},
                                                  {"/report/online", BootSamples::onlineReply()},
                                                  {"/boot/level", BootSamples::levelReply()},
                                                  {"/boot/luck", {{"code", 200}, {"msg", "领取成功"}}},
                                                  {"/question/index", BootSamples::questionReply("1")}};
    // A path taken out of the table has no ready answer. held must equal a key exactly, such as
    // "/boot/level"; any other text removes nothing.
    replies.erase(held);
    answerPaths(std::move(replies));
}

void PropsBootTest::copyPropsImages() {
    // Files already in the test bundle win over the application's. Without skip_existing the copy
    // would throw at the first file that is already there.
    std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                          tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

void PropsBootTest::turnToPortrait() {
    // Only the screen size changes; the rest of the device stays as installed. Device and status
    // bar are set before the new window is made, so it's built for the portrait screen.
    base::DeviceInfo device = base::Device::current();
    device.screenWidth = 375;
    device.screenHeight = 667;
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    // The old window is hidden before window_ moves on to the new one. Views put on the old window
    // don't follow, so turn the phone before showing anything.
    window_->setHidden(true);
    window_ = makeKeyWindow();
}

std::vector<std::shared_ptr<PropsMenuScreen>> PropsBootTest::containers() const {
    std::vector<std::shared_ptr<PropsMenuScreen>> found;
    for (const auto& container : PropsScreenContainer::openContainers()) {
        // Open containers of other kinds are passed over, and the order of the rest is kept.
        if (auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(container)) found.push_back(screen);
    }
    return found;
}

}  // namespace testsupport
