/*
 * Sets up the app in a test's own folder with three servers on loopback, and takes it down again.
 * SetUp() works in a fixed order: servers, settings that name them, bundle files, SDK bindings,
 * network loader, and last the controller with its MainRoad, after which the page loads and the
 * core launches. The helpers then work on the page and screens through road_, so they can be used
 * only between SetUp() and TearDown().
 */
#include "tests/app/support/MainRoadTest.h"

#include <filesystem>

#include "app/ViewController.h"
#include "channel/login/JVLoginVC.h"
#include "channel/pay/JVPayVC.h"
#include "core/JVtaSDKBinding.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/PageCall.h"

namespace testsupport {

void MainRoadTest::SetUp() {
    CoreTest::SetUp();
    placeDataFiles();
    // A fatal assertion inside placeDataFiles() leaves only that function, so the setup has to
    // stop here by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(aggregation_.start());
    ASSERT_TRUE(gameService_.start());
    ASSERT_TRUE(channelServer_.start());
    // The server and the settings below get the same key, because requests signed with one are
    // checked against the other.
    aggregation_.setSignKey(kSignKey);
    writeSettings({{"platformWebURL", kPlatformWebUrl},
                   {"aggregationBaseURL", aggregation_.baseUrl()},
                   {"gameServiceBaseURL", gameService_.baseUrl()},
                   {"aggregationSignKey", kSignKey},
                   {"channelBaseURL", channelServer_.baseUrl()},
                   {"channelKeyTable", kKeyTable},
                   {"channelBoxDownloadURL", channelServer_.baseUrl() + "box"},
                   {"channelPayReferer", "127.0.0.1://"},
                   {"channelWebSignKey", "websignkey"},
                   {"channelPaymentAppSource", kPaymentApp},
                   {"channelQuickLoginSources", base::Value::array({kBoxApp})}});
    const auto app = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app";
    writeBundleFile("JV.plist", base::Files::readFile(app / "JV.plist").value_or(""));
    for (const auto& image : std::filesystem::directory_iterator(app / "VEVUZ.bundle")) {
        writeBundleFile("VEVUZ.bundle/" + image.path().filename().string(),
                        base::Files::readFile(image.path()).value_or(""));
    }
    // Without skip_existing the copy would report an error on a file that is already in the test's
    // bundle; with it that file stays as it is.
    std::filesystem::copy(app / "VADUVIVO.bundle", tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);

    libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
    core().setPropsSDK(std::make_shared<VZPropsSDKBinding>());
    loader_ = std::make_shared<WatchedPathLoader>(std::make_shared<net::CurlLoader>());
    // setShared() hands back the loader used so far, which TearDown() puts in place again so that
    // later tests do not run on this one.
    previous_ = net::UrlLoader::setShared(loader_);
    controller_ = std::make_shared<ViewController>(core().shared_from_this());
    window_->setRootViewController(controller_);
    // Replies come from the server threads in real time, so each wait round lets up to 2 ms pass
    // for them.
    road_ = std::make_unique<MainRoad>(clock(), controller_, kGamePageOrigin, 0.002);
    drain();
    // page() reaches the engine through road_, so this must come after the road is made.
    page().finishLoad();
    core().didFinishLaunching(base::Value::object());
}

void MainRoadTest::TearDown() {
    // The road refers to the fixture's clock and shares the controller, so it goes before the base
    // class takes its part down.
    road_.reset();
    net::UrlLoader::setShared(previous_);
    CoreTest::TearDown();
}

void MainRoadTest::post(const std::string& action, const base::Value& data) {
    // A failed assertion leaves only this helper; the test that called it goes on unless it checks
    // for the failure.
    ASSERT_TRUE(road_->post(action, data));
}

std::string MainRoadTest::pageAnswersFrom(size_t index) {
    std::vector<std::string> answers;
    const std::vector<std::string>& scripts = page().scripts();
    // The index counts scripts, not answers: a script without a page call is passed over here but
    // still takes up a place. A login and a paid order read as "loginNotify,payNotify 1".
    for (size_t i = index; i < scripts.size(); ++i) {
        const auto call = pageCallArgument(scripts[i]);
        if (!call) continue;
        std::string answer = base::describeKey(*call, "action");
        if (answer == "payNotify") answer += " " + base::describeKey((*call)["data"], "status");
        answers.push_back(answer);
    }
    return base::join(answers, ",");
}

bool MainRoadTest::waitUntil(const std::function<bool()>& pred) {
    // At most 300 rounds of 0.01 s real and 0.05 s virtual time, so about 3 s and 15 s before
    // giving up.
    for (int i = 0; i < 300 && !pred(); ++i) {
        clock().runUntil(pred, 0.01);
        // Asked again so that virtual time does not move on once the reply has made pred hold.
        if (!pred()) advance(0.05);
    }
    return pred();
}

std::shared_ptr<JVLoginVC> MainRoadTest::loginWindow() {
    for (const auto& window : ui::Window::windows()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        if (navigation && !navigation->viewControllers().empty()) {
            if (auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front())) return login;
        }
    }
    return nullptr;
}

std::shared_ptr<JVPayVC> MainRoadTest::payCentre() const { return road_->payCentre(); }

// The pay centre must be open. A code that is not in the list leaves the choice as it was.
void MainRoadTest::chooseWay(long code) {
    auto centre = payCentre();
    for (size_t row = 0; row < centre->dataSource.size(); ++row) {
        if (base::integerValue(centre->dataSource[row]["z"]) != code) continue;
        const ui::IndexPath way{0, static_cast<long>(row)};
        centre->tableView->selectRowAtIndexPath(way, false, ui::TableView::ScrollPosition::None);
        // The table only marks the row above; the centre's handler is called here to act on the
        // choice.
        centre->didSelectRowAtIndexPath(*centre->tableView, way);
    }
}

}  // namespace testsupport
