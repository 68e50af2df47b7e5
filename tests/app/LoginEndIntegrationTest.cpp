// The end of a login, each way it can end (the game page's logout, the account
// centre's logout, another player's login), over each screen of the login that can
// be open when it ends, in the whole host against the devserver's three servers
// over loopback: afterwards nothing of the old login is on screen, and a request of
// the old login that its server answers only after the end does nothing (no
// payment app, no page, no payment, no toast, no report to the game). A combination
// a player cannot reach is left out: while the pay centre shows, the floating
// button that leads to the account centre is hidden, and the login window covers
// the whole game until it has logged a player in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "app/ViewController.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginVC.h"
#include "channel/pay/JVPayNoticeView.h"
#include "channel/pay/JVPayVC.h"
#include "channel/pay/JVWebPayVC.h"
#include "core/CoreOverlay.h"
#include "core/VZJHPayView.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/web/ScriptedEngine.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHProgressView.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/screens/PropsScreenContainer.h"
#include "tests/app/support/MainRoadTest.h"
#include "tests/support/UiTest.h"

// Named apart: the test sources are compiled in batches, and the other road tests
// have rows and servers of their own.
namespace loginend {

using base::Value;
using Fault = FaultSwitch::Fault;

enum class Way { PageLogout, AccountCentreLogout, AnotherPlayer };

enum class Screen {
    PayCentreCoins,
    PayCentreVouchers,
    PayCentreStarCoins,
    PayCentreAlipay,
    PayCentreWeChat,
    WeChatPage,
    WebPaySheets,
    AccountCentre,
    LoginWindow,
    PropsScreen,
};

struct Row {
    const char* name;
    Screen screen;
    Way way;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"PayCentreCoinsPageLogout", Screen::PayCentreCoins, Way::PageLogout},
    {"PayCentreCoinsAnotherPlayer", Screen::PayCentreCoins, Way::AnotherPlayer},
    {"PayCentreVouchersPageLogout", Screen::PayCentreVouchers, Way::PageLogout},
    {"PayCentreVouchersAnotherPlayer", Screen::PayCentreVouchers, Way::AnotherPlayer},
    {"PayCentreStarCoinsPageLogout", Screen::PayCentreStarCoins, Way::PageLogout},
    {"PayCentreStarCoinsAnotherPlayer", Screen::PayCentreStarCoins, Way::AnotherPlayer},
    {"PayCentreAlipayPageLogout", Screen::PayCentreAlipay, Way::PageLogout},
    {"PayCentreAlipayAnotherPlayer", Screen::PayCentreAlipay, Way::AnotherPlayer},
    {"PayCentreWeChatPageLogout", Screen::PayCentreWeChat, Way::PageLogout},
    {"PayCentreWeChatAnotherPlayer", Screen::PayCentreWeChat, Way::AnotherPlayer},
    {"WeChatPagePageLogout", Screen::WeChatPage, Way::PageLogout},
    {"WeChatPageAnotherPlayer", Screen::WeChatPage, Way::AnotherPlayer},
    {"WebPaySheetsPageLogout", Screen::WebPaySheets, Way::PageLogout},
    {"WebPaySheetsAccountCentreLogout", Screen::WebPaySheets, Way::AccountCentreLogout},
    {"WebPaySheetsAnotherPlayer", Screen::WebPaySheets, Way::AnotherPlayer},
    {"AccountCentrePageLogout", Screen::AccountCentre, Way::PageLogout},
    {"AccountCentreAccountCentreLogout", Screen::AccountCentre, Way::AccountCentreLogout},
    {"AccountCentreAnotherPlayer", Screen::AccountCentre, Way::AnotherPlayer},
    {"LoginWindowPageLogout", Screen::LoginWindow, Way::PageLogout},
    {"PropsScreenPageLogout", Screen::PropsScreen, Way::PageLogout},
    {"PropsScreenAccountCentreLogout", Screen::PropsScreen, Way::AccountCentreLogout},
    {"PropsScreenAnotherPlayer", Screen::PropsScreen, Way::AnotherPlayer},
};

enum class Server { Aggregation, GameService, Channel };

// The request of the screen that its server holds until the login has ended.
struct Held {
    Server server;
    const char* path;
};

// The pay way of each pay-centre row and the request that creates its payment.
struct PayWay {
    Screen screen;
    long code;
    const char* path;
};

constexpr PayWay kPayWays[] = {
    {Screen::PayCentreCoins, 1, ChannelPaths::kTtbpayBillionTtbnew},
    {Screen::PayCentreVouchers, 4, ChannelPaths::kTtbpayBillionDjqpay},
    {Screen::PayCentreStarCoins, 10, ChannelPaths::kTtbpayBillionStarcoinpay},
    {Screen::PayCentreAlipay, 5, ChannelPaths::kAlipayappBillionApppay},
    {Screen::PayCentreWeChat, 6, ChannelPaths::kWxh5BillionH5pay},
};

const PayWay* payWayOf(Screen screen) {
    for (const PayWay& way : kPayWays) {
        if (way.screen == screen) return &way;
    }
    return nullptr;
}

// The labels' texts on every window, each once.
void collectTexts(const ui::View& view, std::set<std::string>& into) {
    if (view.isHidden() || view.alpha() <= 0) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
        into.insert(label->text());
    }
    for (const auto& subview : view.subviews()) collectTexts(*subview, into);
}

std::set<std::string> textsOnScreen() {
    std::set<std::string> texts;
    for (const auto& window : ui::Window::windows()) {
        if (!window->isHidden()) collectTexts(*window, texts);
    }
    return texts;
}

class LoginEndIntegrationTest : public testsupport::MainRoadTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        // The payment app is installed, so an Alipay order would be handed to it.
        ui::Application::shared().registerScheme("alipay");
        aggregation_.setOrdersPaid(true);
    }

    // Opens the row's screen on the sample account's login, with its request held
    // by its server when it has one.
    void open(Screen screen);
    // Ends the login the row's way.
    void end(Way way);
    // What of the old login is still on screen ("" for nothing).
    std::string oldLoginOnScreen() const;

    void hold(const Held& held) {
        held_ = held;
        loader_->watch(held.path);
        setFault(held, Fault::Hold);
    }
    void setFault(const Held& held, Fault fault) {
        switch (held.server) {
        case Server::Aggregation: aggregation_.setFault(held.path, fault); break;
        case Server::GameService: gameService_.setFault(held.path, fault); break;
        case Server::Channel: channelServer_.setFault(held.path, fault); break;
        }
    }
    size_t channelRequestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : channelServer_.requests()) count += request.path == path;
        return count;
    }
    // The account centre over the game, opened from the floating button.
    std::shared_ptr<JVSuTabBarVC> accountCentre() const {
        for (const auto& window : ui::Window::windows()) {
            auto root = window->rootViewController();
            for (auto shown = root ? root->presentedViewController() : nullptr; shown;
                 shown = shown->presentedViewController()) {
                if (auto centre = std::dynamic_pointer_cast<JVSuTabBarVC>(shown)) return centre;
            }
        }
        return nullptr;
    }
    void openAccountCentre() {
        HVJHelperBtn::shared()->doShowHelperVC();
        ASSERT_TRUE(waitUntil([this] { return accountCentre() != nullptr; }));
    }

    std::optional<Held> held_;
};

void LoginEndIntegrationTest::open(Screen screen) {
    ASSERT_TRUE(road().logIn() && road().reportRole()) << road().failure();
    if (const PayWay* way = payWayOf(screen)) {
        ASSERT_TRUE(road().orderToThePayCentre()) << road().failure();
        chooseWay(way->code);
        ASSERT_EQ(payCentre()->payStyle, way->code);
        hold({Server::Channel, way->path});
        ASSERT_TRUE(testsupport::tap(payCentre()->payBtn));
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        return;
    }
    switch (screen) {
    case Screen::WeChatPage: {
        ASSERT_TRUE(road().orderToThePayCentre()) << road().failure();
        chooseWay(6);
        ASSERT_EQ(payCentre()->payStyle, 6);
        ASSERT_TRUE(testsupport::tap(payCentre()->payBtn));
        auto centre = payCentre();
        ASSERT_TRUE(waitUntil([&centre] {
            return std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController()) !=
                   nullptr;
        }));
        break;
    }
    case Screen::WebPaySheets: {
        aggregation_.setOrderExtendStatus("1");
        post("pay", testsupport::MainRoad::sampleOrder());
        ASSERT_TRUE(waitUntil([this] { return window_->subviewsOfType<VZJHPayView>().size() == 1; }));
        advance(1.1);
        Value second = testsupport::MainRoad::sampleOrder();
        second["game_order_sn"] = "demo2";
        post("pay", second);
        ASSERT_TRUE(waitUntil([this] { return window_->subviewsOfType<VZJHPayView>().size() == 2; }));
        // The player says the first one is paid; its check is held.
        hold({Server::Aggregation, "/checkorder/index"});
        auto first = window_->subviewsOfType<VZJHPayView>()[0];
        first->checkOrderWithOrderID(first->order_id());
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    }
    case Screen::AccountCentre:
        hold({Server::Channel, ChannelPaths::kSdkhomexiaoIndex});
        openAccountCentre();
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    case Screen::LoginWindow:
        // The game asks for a login again: the stored account logs in by itself,
        // and the server holds that login.
        hold({Server::Channel, ChannelPaths::kLoginDologin});
        advance(3);
        ASSERT_TRUE(road().openLoginWindow()) << road().failure();
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    case Screen::PropsScreen:
        ASSERT_TRUE(road().openPropsScreen("openStore")) << road().failure();
        testsupport::MainRoad::takePopUps();
        // The player asks for the mall too; its boot is held.
        hold({Server::GameService, "/report/boot"});
        ASSERT_TRUE(road().openPropsScreen("openResourseStore") || loader_->sent() > 0);
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    default: break;
    }
}

void LoginEndIntegrationTest::end(Way way) {
    const size_t before = page().scripts().size();
    switch (way) {
    case Way::PageLogout: post("logout"); break;
    case Way::AccountCentreLogout: {
        if (!accountCentre()) openAccountCentre();
        // The Mine tab's logout button.
        auto tab = std::dynamic_pointer_cast<ui::NavigationController>(accountCentre()->viewControllers().front());
        auto mine = tab ? std::dynamic_pointer_cast<JVSuUserVC>(tab->viewControllers().front()) : nullptr;
        ASSERT_TRUE(mine);
        mine->doLogout();
        break;
    }
    case Way::AnotherPlayer:
        // The player switched automatic login off, so the window waits for the next
        // player instead of logging the stored account in again.
        ShareVale::sharedInstance().setIsNotAutoLogin(true);
        advance(3);
        ASSERT_TRUE(road().openLoginWindow()) << road().failure();
        ASSERT_TRUE(road().logInInTheWindow("demo02", "pass5678")) << road().failure();
        EXPECT_NE(base::describeKey(road().pageCalls().back()["data"], "super_user_id"), "")
            << "the next player has a login of their own";
        break;
    }
    const char* answer = way == Way::AnotherPlayer ? "loginNotify" : "clientlogout";
    ASSERT_TRUE(waitUntil([&] { return base::contains(pageAnswersFrom(before), answer); }));
    EXPECT_EQ(pageAnswersFrom(before), answer);
}

std::string LoginEndIntegrationTest::oldLoginOnScreen() const {
    std::vector<std::string> shown;
    if (payCentre()) shown.push_back("the pay centre");
    if (accountCentre()) shown.push_back("the account centre");
    if (!testsupport::MainRoad::loginWindows().empty()) shown.push_back("a login window");
    if (!PropsScreenContainer::openContainers().empty()) shown.push_back("a props screen");
    if (ui::AlertController::topAlert()) shown.push_back("an alert");
    for (const auto& window : ui::Window::windows()) {
        if (window->isHidden()) continue;
        if (testsupport::findView<VZJHPayView>(window)) shown.push_back("a web-pay sheet");
        if (testsupport::findView<JVPayNoticeView>(window)) shown.push_back("the pay notice");
        if (testsupport::findView<VZJHLuckyGiftView>(window) || testsupport::findView<VZJHQuestionPopView>(window) ||
            testsupport::findView<VZJHLimitBuyPopView>(window) || testsupport::findView<VZJHLimitTimePopView>(window)) {
            shown.push_back("a props pop-up");
        }
    }
    return base::join(shown, ", ");
}

INSTANTIATE_TEST_SUITE_P(Ends, LoginEndIntegrationTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_P(LoginEndIntegrationTest, NothingOfTheOldLoginStaysOrAnswersLate) {
    const Row& row = GetParam();
    open(row.screen);
    if (HasFatalFailure()) return;
    const size_t openedUrls = ui::Application::shared().openedURLs().size();
    const size_t polls = channelRequestsTo(ChannelPaths::kPayGetUserSuccess);
    std::vector<size_t> payments;
    for (const PayWay& way : kPayWays) payments.push_back(channelRequestsTo(way.path));
    end(row.way);
    if (HasFatalFailure()) return;
    // Past the screens' closing animations.
    advance(1);
    EXPECT_EQ(oldLoginOnScreen(), "");

    // The held request is answered now; so are the returns from a payment app.
    const size_t answers = page().scripts().size();
    const std::set<std::string> textsBefore = textsOnScreen();
    watch(coreMessageOverlay());
    if (held_) {
        setFault(*held_, Fault::None);
        ASSERT_TRUE(waitUntil([this] { return loader_->completed() > 0; }));
    }
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    advance(3);

    EXPECT_EQ(pageAnswersFrom(answers), "") << "the game hears nothing of the old login";
    EXPECT_EQ(oldLoginOnScreen(), "");
    std::vector<std::string> newTexts;
    for (const std::string& text : textsOnScreen()) {
        if (!textsBefore.count(text)) newTexts.push_back(text);
    }
    EXPECT_TRUE(newTexts.empty()) << "shown after the end: " << base::join(newTexts, ", ");
    EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), openedUrls) << "no payment app, no page";
    EXPECT_EQ(channelRequestsTo(ChannelPaths::kPayGetUserSuccess), polls) << "no status poll of the old order";
    // The held payment is the only one of its way, whenever its server noted it.
    for (size_t way = 0; way < std::size(kPayWays); ++way) {
        const bool heldHere = held_ && std::string(held_->path) == kPayWays[way].path;
        EXPECT_EQ(channelRequestsTo(kPayWays[way].path), heldHere ? 1 : payments[way])
            << "no payment sent after the end: " << kPayWays[way].path;
    }
    // The account that left is not the one the next screens show.
    if (row.way == Way::AnotherPlayer) {
        EXPECT_EQ(ShareVale::sharedInstance().userName(), std::string("demo02"));
    }
}

}  // namespace loginend
