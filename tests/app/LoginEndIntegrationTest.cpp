// The end of a login, each way it can end (the game page's logout, the account
// centre's logout, a login window opened over a login, after which another player
// logs in, the exchange is refused, or the same account logs in again), in the whole
// host against the devserver's three servers over loopback. Every layer ends the
// login at once (the core forgets the user, the channel its login, the props SDK
// its role, the play-time upload stops); afterwards nothing of the old login is on
// screen, and a request of the old login that its server answers only after the end
// does nothing (no payment app, no page, no payment, no toast, no report to the
// game). Two kinds of row: a screen of the login open when it ends, and everything
// of the login that could still act at once (an order, a role reply, a pay report,
// a web-pay sheet, a props pop-up shown without its screen). A combination a player
// cannot reach is left out: while the pay centre, the account centre or a props
// screen shows, the floating button that leads to the account centre is hidden and
// the game cannot ask for a login, and the login window covers the whole game until
// it has logged a player in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
#include "props/games/VZJHInfiniteSuccessView.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/app/support/MainRoadTest.h"
#include "tests/support/UiTest.h"

// Named apart: the test sources are compiled in batches, and the other road tests
// have rows and servers of their own.
namespace loginend {

using base::Value;
using Fault = FaultSwitch::Fault;

// The ways a login ends. The last three open a login window over the login, which
// ends it; the window then logs another player in, or the same account again, or
// its exchange is refused.
enum class Way { PageLogout, AccountCentreLogout, AnotherPlayer, RefusedExchange, SameAccount };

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
    // Over the game at once: a web-pay sheet whose check is on its way, a balance
    // payment on its way after the player closed its centre, an order and a role
    // report on their way, and a props pop-up shown without its screen.
    WhatCouldStillAct,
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
    {"WhatCouldStillActPageLogout", Screen::WhatCouldStillAct, Way::PageLogout},
    {"WhatCouldStillActAccountCentreLogout", Screen::WhatCouldStillAct, Way::AccountCentreLogout},
    {"WhatCouldStillActAnotherPlayer", Screen::WhatCouldStillAct, Way::AnotherPlayer},
    {"WhatCouldStillActRefusedExchange", Screen::WhatCouldStillAct, Way::RefusedExchange},
    {"WhatCouldStillActSameAccount", Screen::WhatCouldStillAct, Way::SameAccount},
};

enum class Server { Aggregation, GameService, Channel };

// A request of the old login that its server holds until the login has ended.
struct Held {
    Server server;
    const char* path;
};

// The requests WhatCouldStillAct holds: the web-pay sheet's check, the balance
// payment, the order and the role report.
constexpr Held kStillActing[] = {{Server::Aggregation, "/checkorder/index"},
                                 {Server::Channel, ChannelPaths::kTtbpayBillionTtbnew},
                                 {Server::Aggregation, "/order/index"},
                                 {Server::Aggregation, "/role/index"}};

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

    // Opens the row's screen on the sample account's login, with its requests held
    // by their servers.
    void open(Screen screen);
    // Everything of the login that could still act, at once (WhatCouldStillAct).
    void setUpWhatCouldStillAct();
    // Ends the login the row's way, and checks that every layer ended it at once.
    void end(Way way);
    // What of the old login is still on screen ("" for nothing).
    std::string oldLoginOnScreen() const;
    // What of the old login still holds in a layer ("" for nothing), right after
    // the step that ends it.
    std::string oldLoginStillHeld() const;

    void hold(std::vector<Held> held) {
        std::vector<std::string> paths;
        for (const Held& request : held) {
            paths.push_back(request.path);
            setFault(request, Fault::Hold);
        }
        loader_->watch(std::move(paths));
        held_ = std::move(held);
    }
    void setFault(const Held& held, Fault fault) {
        switch (held.server) {
        case Server::Aggregation: aggregation_.setFault(held.path, fault); break;
        case Server::GameService: gameService_.setFault(held.path, fault); break;
        case Server::Channel: channelServer_.setFault(held.path, fault); break;
        }
    }
    bool isHeld(const std::string& path) const {
        return std::any_of(held_.begin(), held_.end(), [&path](const Held& held) { return path == held.path; });
    }
    size_t channelRequestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : channelServer_.requests()) count += request.path == path;
        return count;
    }
    size_t aggregationRequestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : aggregation_.requests()) count += request.path == path;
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
    // The page's order of the sample goods under its own number.
    void order(const std::string& number) {
        Value data = testsupport::MainRoad::sampleOrder();
        data["game_order_sn"] = number;
        post("pay", data);
    }

    std::vector<Held> held_;
};

void LoginEndIntegrationTest::open(Screen screen) {
    ASSERT_TRUE(road().logIn() && road().reportRole()) << road().failure();
    // The channel server has the role before anything is counted.
    ASSERT_TRUE(waitUntil([this] { return channelRequestsTo(ChannelPaths::kUserSetRole) > 0; }));
    if (const PayWay* way = payWayOf(screen)) {
        ASSERT_TRUE(road().orderToThePayCentre()) << road().failure();
        chooseWay(way->code);
        ASSERT_EQ(payCentre()->payStyle, way->code);
        hold({{Server::Channel, way->path}});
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
        order("first");
        ASSERT_TRUE(waitUntil([this] { return window_->subviewsOfType<VZJHPayView>().size() == 1; }));
        advance(1.1);
        order("second");
        ASSERT_TRUE(waitUntil([this] { return window_->subviewsOfType<VZJHPayView>().size() == 2; }));
        // The player says the first one is paid; its check is held.
        hold({{Server::Aggregation, "/checkorder/index"}});
        auto first = window_->subviewsOfType<VZJHPayView>()[0];
        first->checkOrderWithOrderID(first->order_id());
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    }
    case Screen::AccountCentre:
        hold({{Server::Channel, ChannelPaths::kSdkhomexiaoIndex}});
        openAccountCentre();
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    case Screen::LoginWindow:
        // The game asks for a login again: the stored account logs in by itself,
        // and the server holds that login.
        hold({{Server::Channel, ChannelPaths::kLoginDologin}});
        advance(3);
        ASSERT_TRUE(road().openLoginWindow()) << road().failure();
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    case Screen::PropsScreen:
        ASSERT_TRUE(road().openPropsScreen("openStore")) << road().failure();
        testsupport::MainRoad::takePopUps();
        // The player asks for the mall too; its boot is held.
        hold({{Server::GameService, "/report/boot"}});
        ASSERT_TRUE(road().openPropsScreen("openResourseStore") || loader_->sent() > 0);
        ASSERT_TRUE(waitUntil([this] { return loader_->sent() > 0; }));
        break;
    case Screen::WhatCouldStillAct: setUpWhatCouldStillAct(); break;
    default: break;
    }
}

void LoginEndIntegrationTest::setUpWhatCouldStillAct() {
    // A web-pay sheet, then the pay centre, each for an order of its own.
    aggregation_.setOrderExtendStatus("1");
    order("sheet");
    ASSERT_TRUE(waitUntil([this] { return window_->subviewsOfType<VZJHPayView>().size() == 1; }));
    aggregation_.setOrderExtendStatus("0");
    advance(1.1);
    ASSERT_TRUE(road().orderToThePayCentre()) << road().failure();
    hold({std::begin(kStillActing), std::end(kStillActing)});
    // The player says the sheet's order is paid: its check is held.
    auto sheet = window_->subviewsOfType<VZJHPayView>()[0];
    sheet->checkOrderWithOrderID(sheet->order_id());
    // The player pays with platform coins and leaves the centre while the payment
    // is held: its answer would still report to the game.
    ASSERT_TRUE(testsupport::tap(payCentre()->payBtn));
    ASSERT_TRUE(waitUntil([this] { return loader_->sent() == 2; }));
    payCentre()->popAction();
    ASSERT_TRUE(waitUntil([this] { return !payCentre(); }));
    // Another order and another role report.
    advance(1.1);
    order("held");
    Value role = testsupport::MainRoad::sampleRole();
    role["role_id"] = "10002";
    post("uploadGameRoleInfo", role);
    ASSERT_TRUE(waitUntil([this] { return loader_->sent() == static_cast<int>(std::size(kStillActing)); }));
    // The win of a game whose end was answered after its screen closed: on the
    // window, with no screen to leave with.
    auto win = std::make_shared<VZJHInfiniteSuccessView>();
    win->bindModel("204");
    win->show();
    ASSERT_TRUE(win->superview());
}

void LoginEndIntegrationTest::end(Way way) {
    const size_t before = page().scripts().size();
    const char* answer = "clientlogout";
    switch (way) {
    case Way::PageLogout:
        post("logout");
        ASSERT_TRUE(waitUntil([&] { return base::contains(pageAnswersFrom(before), answer); }));
        EXPECT_EQ(oldLoginStillHeld(), "");
        break;
    case Way::AccountCentreLogout: {
        if (!accountCentre()) openAccountCentre();
        // The Mine tab's logout button: every layer has ended the login when it returns.
        auto tab = std::dynamic_pointer_cast<ui::NavigationController>(accountCentre()->viewControllers().front());
        auto mine = tab ? std::dynamic_pointer_cast<JVSuUserVC>(tab->viewControllers().front()) : nullptr;
        ASSERT_TRUE(mine);
        mine->doLogout();
        EXPECT_EQ(oldLoginStillHeld(), "");
        break;
    }
    case Way::AnotherPlayer:
    case Way::RefusedExchange:
    case Way::SameAccount: {
        // The player switched automatic login off, so the window waits for the next
        // player instead of logging the stored account in again.
        ShareVale::sharedInstance().setIsNotAutoLogin(true);
        advance(3);
        ASSERT_TRUE(road().openLoginWindow()) << road().failure();
        EXPECT_EQ(oldLoginStillHeld(), "") << "the login window is the next login's";
        if (way == Way::RefusedExchange) {
            aggregation_.setLoginRefusal(AggregationServer::Refusal{500, "账号已被封禁"});
            ASSERT_TRUE(road().chooseAccountInTheWindow("demo02", "pass5678")) << road().failure();
            ASSERT_TRUE(waitUntil([] { return ui::AlertController::topAlert() != nullptr; }));
            auto refusal = ui::AlertController::topAlert();
            EXPECT_EQ(refusal->message(), "账号已被封禁");
            EXPECT_TRUE(refusal->tapActionWithTitle("取消"));
            aggregation_.setLoginRefusal(std::nullopt);
            answer = "";
            break;
        }
        const bool same = way == Way::SameAccount;
        ASSERT_TRUE(road().logInInTheWindow(same ? "demo01" : "demo02", same ? "pass1234" : "pass5678"))
            << road().failure();
        EXPECT_NE(base::describeKey(road().pageCalls().back()["data"], "super_user_id"), "")
            << "the next login has a user of its own";
        answer = "loginNotify";
        break;
    }
    }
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
            testsupport::findView<VZJHLimitBuyPopView>(window) || testsupport::findView<VZJHLimitTimePopView>(window) ||
            testsupport::findView<VZJHInfiniteSuccessView>(window)) {
            shown.push_back("a props pop-up");
        }
    }
    return base::join(shown, ", ");
}

std::string LoginEndIntegrationTest::oldLoginStillHeld() const {
    std::vector<std::string> held;
    if (core().super_user_id()) held.push_back("the core's user " + *core().super_user_id());
    if (ShareVale::sharedInstance().isLoggedIn()) held.push_back("the channel's login");
    if (VZPropsSDK::sharedInstance().roleModel()) held.push_back("the props SDK's role");
    if (HVJHelperBtn::shared()->isTimerRunning()) held.push_back("the play-time upload");
    return base::join(held, ", ");
}

INSTANTIATE_TEST_SUITE_P(Ends, LoginEndIntegrationTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_P(LoginEndIntegrationTest, NothingOfTheOldLoginStaysOrAnswersLate) {
    const Row& row = GetParam();
    open(row.screen);
    if (HasFatalFailure()) return;
    const size_t openedUrls = ui::Application::shared().openedURLs().size();
    const size_t polls = channelRequestsTo(ChannelPaths::kPayGetUserSuccess);
    const size_t channelRoles = channelRequestsTo(ChannelPaths::kUserSetRole);
    std::vector<size_t> payments;
    for (const PayWay& way : kPayWays) payments.push_back(channelRequestsTo(way.path));
    end(row.way);
    if (HasFatalFailure()) return;
    // Past the screens' closing animations.
    advance(1);
    EXPECT_EQ(oldLoginOnScreen(), "");

    // The held requests are answered now; so are the returns from a payment app.
    const size_t answers = page().scripts().size();
    const std::set<std::string> textsBefore = textsOnScreen();
    watch(coreMessageOverlay());
    if (!held_.empty()) {
        for (const Held& held : held_) setFault(held, Fault::None);
        ASSERT_TRUE(waitUntil([this] { return loader_->completed() == static_cast<int>(held_.size()); }));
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
    // A held payment is the only one of its way, whenever its server noted it.
    for (size_t way = 0; way < std::size(kPayWays); ++way) {
        EXPECT_EQ(channelRequestsTo(kPayWays[way].path), isHeld(kPayWays[way].path) ? 1 : payments[way])
            << "no payment sent after the end: " << kPayWays[way].path;
    }
    // The old role reached neither the channel nor the props SDK.
    EXPECT_EQ(channelRequestsTo(ChannelPaths::kUserSetRole), channelRoles) << "no role reported to the channel";
    EXPECT_FALSE(VZPropsSDK::sharedInstance().roleModel()) << "no role for the props SDK";
    if (row.screen == Screen::WhatCouldStillAct) {
        // Nor did it become the core's: an order now stops at the core's checks.
        const size_t orders = aggregationRequestsTo("/order/index");
        order("after");
        advance(1);
        EXPECT_EQ(aggregationRequestsTo("/order/index"), orders) << "no order with the old role";
        EXPECT_FALSE(payCentre());
    }
    // The account that left is not the one the next screens show.
    if (row.way == Way::AnotherPlayer) {
        EXPECT_EQ(ShareVale::sharedInstance().userName(), std::string("demo02"));
    }
}

}  // namespace loginend
