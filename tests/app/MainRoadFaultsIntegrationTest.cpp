// The main road under server faults: the game page logs in through the channel login
// window (the stored account logs in by itself), reports its role (which boots the
// props SDK, whose boot also opens the gift screen), loads a props page's menu,
// orders, pays in the channel pay centre and logs out, against the devserver's three servers over loopback with the real loader. For
// each request of the road and each way a server can fail, the host shows what it is
// meant to show (a message, nothing, a poll that goes on), stays usable (the same
// step succeeds once the server is well again), keeps the stored login and never
// charges the player twice. A late answer comes a second late and the request times
// out after a fraction of one. A server may read a request only after the loader
// gave up on it (a busy machine, or its threads all held by kept-alive
// connections): the test waits until it has read what the loader sent, and answered
// it, before it counts; every other wait is virtual time.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/pay/JVPayNoticeView.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVPayVC.h"
#include "channel/pay/JVWebPayVC.h"
#include "core/CoreOverlay.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHProgressView.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/screens/PropsScreenContainer.h"
#include "tests/app/support/MainRoadTest.h"
#include "tests/support/UiTest.h"

using base::Value;
using Fault = FaultSwitch::Fault;

namespace {

// The requests of the road, in road order.
enum class Step { ChannelLogin, Login, Role, Boot, Menu, Order, CoinPay, StatusPoll, Logout };
enum class Server { Aggregation, GameService, Channel };

struct StepInfo {
    Step step;
    Server server;
    const char* path;
};

constexpr StepInfo kSteps[] = {
    {Step::ChannelLogin, Server::Channel, ChannelPaths::kLoginDologin},
    {Step::Login, Server::Aggregation, "/login/index"},
    {Step::Role, Server::Aggregation, "/role/index"},
    {Step::Boot, Server::GameService, "/report/boot"},
    {Step::Menu, Server::GameService, "/newmenu/index"},
    {Step::Order, Server::Aggregation, "/order/index"},
    {Step::CoinPay, Server::Channel, ChannelPaths::kTtbpayBillionTtbnew},
    {Step::StatusPoll, Server::Channel, ChannelPaths::kPayGetUserSuccess},
    {Step::Logout, Server::Channel, ChannelPaths::kLoginLogout},
};

const StepInfo& infoOf(Step step) {
    for (const StepInfo& info : kSteps) {
        if (info.step == step) return info;
    }
    return kSteps[0];
}

// One row: a request of the road failing one way, and what the player then sees.
struct Row {
    const char* name;
    Step step;
    Fault fault;
    // The page's answers to the step while the server fails ("action" or "action
    // status", joined by ","), "" for none.
    const char* page;
    // A text shown to the player ("" for none): a toast, an alert's message or the
    // core's message overlay.
    const char* message;
    // Whether the stored user name is emptied (the logout's reply does that,
    // whatever it holds).
    bool forgetsUserName = false;
    // Whether the step still succeeds: the answer is whole, only unusual.
    bool harmless = false;
};

// The channel SDK's text for a request without an answer, and the core's for a
// refusal without a message.
constexpr char kServerError[] = "服务器错误";
// The core's client's texts for a connection closed before the whole reply came and
// for a request that timed out.
constexpr char kConnectionLost[] = "连接丢失，请稍后重试！";
constexpr char kTimedOut[] = "网络请求超时，请稍后重试！";

const Row kRows[] = {
    // The stored account logs in by itself; when that fails the window waits for
    // the player, with the channel's message when no answer came (an unreadable
    // answer is a refusal without a message).
    {"ChannelLoginDropped", Step::ChannelLogin, Fault::DropConnection, "", kServerError},
    {"ChannelLoginTimedOut", Step::ChannelLogin, Fault::Delay, "", kServerError},
    {"ChannelLoginServerError", Step::ChannelLogin, Fault::ServerError, "", ""},
    {"ChannelLoginBadBody", Step::ChannelLogin, Fault::BadBody, "", ""},
    {"ChannelLoginTruncated", Step::ChannelLogin, Fault::TruncatedBody, "", ""},
    {"ChannelLoginCutMidReply", Step::ChannelLogin, Fault::CloseMidReply, "", kServerError},
    // Addresses of 30,000 characters (the box address) are read like short ones.
    {"ChannelLoginLongFields", Step::ChannelLogin, Fault::LongFields, "", "", false, true},
    // The login failure alert says why: the client's text when no answer came, a
    // refusal without a message for a body that is no reply.
    {"LoginDropped", Step::Login, Fault::DropConnection, "", kConnectionLost},
    {"LoginTimedOut", Step::Login, Fault::Delay, "", kTimedOut},
    {"LoginServerError", Step::Login, Fault::ServerError, "", kServerError},
    {"LoginBadBody", Step::Login, Fault::BadBody, "", kServerError},
    // A body longer than a reply may be is one that is no reply.
    {"LoginLongBody", Step::Login, Fault::LongBody, "", kServerError},
    {"LoginTruncated", Step::Login, Fault::TruncatedBody, "", kServerError},
    {"LoginCutMidReply", Step::Login, Fault::CloseMidReply, "", kConnectionLost},
    // The role report ends without an answer.
    {"RoleDropped", Step::Role, Fault::DropConnection, "", ""},
    {"RoleTimedOut", Step::Role, Fault::Delay, "", ""},
    {"RoleServerError", Step::Role, Fault::ServerError, "", ""},
    {"RoleBadBody", Step::Role, Fault::BadBody, "", ""},
    {"RoleLongBody", Step::Role, Fault::LongBody, "", ""},
    {"RoleTruncated", Step::Role, Fault::TruncatedBody, "", ""},
    {"RoleCutMidReply", Step::Role, Fault::CloseMidReply, "", ""},
    // The props boot is a background request: the role is answered, nothing opens.
    {"BootDropped", Step::Boot, Fault::DropConnection, "uploadGameRoleInfo", ""},
    {"BootTimedOut", Step::Boot, Fault::Delay, "uploadGameRoleInfo", ""},
    {"BootServerError", Step::Boot, Fault::ServerError, "uploadGameRoleInfo", ""},
    {"BootBadBody", Step::Boot, Fault::BadBody, "uploadGameRoleInfo", ""},
    {"BootLongBody", Step::Boot, Fault::LongBody, "uploadGameRoleInfo", ""},
    {"BootTruncated", Step::Boot, Fault::TruncatedBody, "uploadGameRoleInfo", ""},
    {"BootCutMidReply", Step::Boot, Fault::CloseMidReply, "uploadGameRoleInfo", ""},
    // The boot reply names menus only (their titles and icons come from the local
    // catalogue): lengthened addresses leave it whole, and the store opens from it.
    {"BootLongFields", Step::Boot, Fault::LongFields, "uploadGameRoleInfo", "", false, true},
    // A page's menu load leaves the models as they were.
    {"MenuDropped", Step::Menu, Fault::DropConnection, "", ""},
    {"MenuTimedOut", Step::Menu, Fault::Delay, "", ""},
    {"MenuServerError", Step::Menu, Fault::ServerError, "", ""},
    {"MenuBadBody", Step::Menu, Fault::BadBody, "", ""},
    {"MenuLongBody", Step::Menu, Fault::LongBody, "", ""},
    {"MenuTruncated", Step::Menu, Fault::TruncatedBody, "", ""},
    {"MenuCutMidReply", Step::Menu, Fault::CloseMidReply, "", ""},
    {"MenuLongFields", Step::Menu, Fault::LongFields, "", "", false, true},
    // The order fails to the page and says why: the client's text when no answer
    // came, a refusal without a message for a body that is no reply.
    {"OrderDropped", Step::Order, Fault::DropConnection, "payNotify 2", kConnectionLost},
    {"OrderTimedOut", Step::Order, Fault::Delay, "payNotify 2", kTimedOut},
    {"OrderServerError", Step::Order, Fault::ServerError, "payNotify 2", kServerError},
    {"OrderBadBody", Step::Order, Fault::BadBody, "payNotify 2", kServerError},
    {"OrderLongBody", Step::Order, Fault::LongBody, "payNotify 2", kServerError},
    {"OrderTruncated", Step::Order, Fault::TruncatedBody, "payNotify 2", kServerError},
    {"OrderCutMidReply", Step::Order, Fault::CloseMidReply, "payNotify 2", kConnectionLost},
    // A balance payment without an answer fails with the channel's message (an
    // unreadable answer: a refusal without one); the centre stays open for another try.
    {"CoinPayDropped", Step::CoinPay, Fault::DropConnection, "payNotify 2", kServerError},
    {"CoinPayTimedOut", Step::CoinPay, Fault::Delay, "payNotify 2", kServerError},
    {"CoinPayServerError", Step::CoinPay, Fault::ServerError, "payNotify 2", ""},
    {"CoinPayBadBody", Step::CoinPay, Fault::BadBody, "payNotify 2", ""},
    {"CoinPayTruncated", Step::CoinPay, Fault::TruncatedBody, "payNotify 2", ""},
    {"CoinPayCutMidReply", Step::CoinPay, Fault::CloseMidReply, "payNotify 2", kServerError},
    // The WeChat status poll goes on; the notice keeps "支付中...".
    {"StatusPollDropped", Step::StatusPoll, Fault::DropConnection, "", "支付中..."},
    {"StatusPollTimedOut", Step::StatusPoll, Fault::Delay, "", "支付中..."},
    {"StatusPollServerError", Step::StatusPoll, Fault::ServerError, "", "支付中..."},
    {"StatusPollBadBody", Step::StatusPoll, Fault::BadBody, "", "支付中..."},
    {"StatusPollTruncated", Step::StatusPoll, Fault::TruncatedBody, "", "支付中..."},
    {"StatusPollCutMidReply", Step::StatusPoll, Fault::CloseMidReply, "", "支付中..."},
    // The game logs out whatever the channel server says.
    {"LogoutDropped", Step::Logout, Fault::DropConnection, "clientlogout", ""},
    {"LogoutTimedOut", Step::Logout, Fault::Delay, "clientlogout", ""},
    {"LogoutServerError", Step::Logout, Fault::ServerError, "clientlogout", "", true},
    {"LogoutBadBody", Step::Logout, Fault::BadBody, "clientlogout", "", true},
    {"LogoutTruncated", Step::Logout, Fault::TruncatedBody, "clientlogout", "", true},
    {"LogoutCutMidReply", Step::Logout, Fault::CloseMidReply, "clientlogout", ""},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

constexpr double kWatchedTimeout = 0.4;  // seconds of real time
constexpr double kServerDelay = 1.0;     // well past the watched timeout

}  // namespace

class MainRoadFaultsIntegrationTest : public testsupport::MainRoadTest, public ::testing::WithParamInterface<Row> {
protected:
    static constexpr char kUser[] = "demo01";
    static constexpr char kPassword[] = "pass1234";

    void SetUp() override {
        MainRoadTest::SetUp();
        // The login of an earlier session, which logs in by itself.
        ShareVale& state = ShareVale::sharedInstance();
        state.setUserName(std::string(kUser));
        state.setPassWord(std::string(kPassword));
        state.setLoginStyle(1);
    }

    bool pageAnswered(const std::string& action) { return base::contains(pageAnswersFrom(0), action); }
    // Waits for the watched request to have completed count times in all.
    bool waitForWatched(int count) {
        return waitUntil([this, count] { return loader_->completed() >= count; });
    }
    bool alertShown() const {
        return std::dynamic_pointer_cast<ui::AlertController>(controller_->presentedViewController()) != nullptr;
    }
    // Whether the player sees text: on screen or among the core's overlay messages.
    bool shown(const std::string& text) {
        if (testsupport::findByText(text)) return true;
        const std::vector<std::string> overlay = messagesOf(coreMessageOverlay());
        return std::find(overlay.begin(), overlay.end(), text) != overlay.end();
    }
    bool stateIsStored() {
        ShareVale& state = ShareVale::sharedInstance();
        return state.userName() == std::string(kUser) && state.passWord() == std::string(kPassword);
    }

    // Starts the step's request the way the road does.
    void start(Step step);
    // Whether the step's request has done its work.
    bool succeeded(Step step);
    // The player (or the poll) tries the step again.
    void retry(Step step);
    // Takes the road up to the step's request, not sending it yet.
    void roadUpTo(Step step);
    void finishChannelLogin();
    void setFault(Step step, Fault fault) {
        const StepInfo& info = infoOf(step);
        const double delay = fault == Fault::Delay ? kServerDelay : 0;
        switch (info.server) {
        case Server::Aggregation: aggregation_.setFault(info.path, fault, delay); break;
        case Server::GameService: gameService_.setFault(info.path, fault, delay); break;
        case Server::Channel: channelServer_.setFault(info.path, fault, delay); break;
        }
    }
    size_t requestsOf(Step step) const {
        const StepInfo& info = infoOf(step);
        size_t count = 0;
        if (info.server == Server::Channel) {
            for (const auto& request : channelServer_.requests()) count += request.path == info.path;
        } else {
            const ApiServer& server = info.server == Server::Aggregation ? static_cast<const ApiServer&>(aggregation_)
                                                                         : gameService_;
            for (const auto& request : server.requests()) count += request.path == info.path;
        }
        return count;
    }

    // Runs the main queue until the step's server has read every watched request
    // that the loader sent since it had sent sentBefore, the server then having
    // read before of the step's path.
    bool reached(Step step, size_t before, int sentBefore) {
        return clock().runUntil(
            [&] { return requestsOf(step) >= before + static_cast<size_t>(loader_->sent() - sentBefore); }, 10.0);
    }

    static const Value kRole;
    std::shared_ptr<VZJHPropsGiftsViewModel> menus_ = std::make_shared<VZJHPropsGiftsViewModel>();
    bool menuLoaded_ = false;
};

// Level 15 lies in none of the devserver's level ranges, so no level offer pops up
// over the screens the rows tap, whenever its reply comes.
const Value MainRoadFaultsIntegrationTest::kRole = {{"role_id", "10001"},  {"role_name", "勇者"},
                                                    {"role_level", "15"},  {"service_id", "1"},
                                                    {"service_name", "一区"}, {"power_value", "8800"}};

void MainRoadFaultsIntegrationTest::finishChannelLogin() {
    auto pickerReady = [] { return loginWindow() && !loginWindow()->subNameView()->dataSource.empty(); };
    ASSERT_TRUE(waitUntil([&] { return testsupport::findByText("我知道了") || pickerReady(); }));
    if (auto notice = testsupport::findByText("我知道了")) testsupport::tap(notice);
    ASSERT_TRUE(waitUntil(pickerReady));
    testsupport::selectRow(*loginWindow()->subNameView()->tableView, {0, 0});
}

void MainRoadFaultsIntegrationTest::start(Step step) {
    switch (step) {
    case Step::ChannelLogin: post("login"); break;
    case Step::Login: finishChannelLogin(); break;
    case Step::Role:
    case Step::Boot: post("uploadGameRoleInfo", kRole); break;
    case Step::Menu:
        menus_->loadMenuDataWithDic({{"game_id", "1001"},
                                     {"server_id", "1"},
                                     {"role_id", "10001"},
                                     {"menu_id", "13"},
                                     {"super_user_id", "9001"}},
                                    [this](const auto& models) { menuLoaded_ = models && models->count("13"); },
                                    nullptr);
        break;
    case Step::Order: {
        Value order = kRole;
        order.update({{"good_id", "gem_60"}, {"good_name", "60钻石"}, {"money", "6"}, {"game_order_sn", "demo1"}});
        post("pay", order);
        break;
    }
    case Step::CoinPay: testsupport::tap(payCentre()->payBtn); break;
    case Step::StatusPoll: {
        auto centre = payCentre();
        chooseWay(6);
        ASSERT_EQ(centre->payStyle, 6);
        testsupport::tap(centre->payBtn);
        ASSERT_TRUE(waitUntil([&centre] {
            return std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController()) != nullptr;
        }));
        // Back from WeChat: the poll starts at once.
        ui::Application::shared().enterBackground();
        ui::Application::shared().enterForeground();
        drain();
        break;
    }
    case Step::Logout: post("logout"); break;
    }
}

bool MainRoadFaultsIntegrationTest::succeeded(Step step) {
    switch (step) {
    case Step::ChannelLogin:
        return loginWindow() && (testsupport::findByText("我知道了") || !loginWindow()->subNameView()->dataSource.empty());
    case Step::Login: return pageAnswered("loginNotify");
    case Step::Role: return pageAnswered("uploadGameRoleInfo");
    case Step::Boot: return !PropsScreenContainer::openContainers().empty();
    case Step::Menu: return menuLoaded_;
    case Step::Order: return payCentre() && payCentre()->payStyle == 1;
    case Step::CoinPay: return pageAnswered("payNotify 1");
    case Step::StatusPoll: return payCentre() && payCentre()->noticeView()->statusL->text() == "支付成功";
    case Step::Logout: return pageAnswered("clientlogout");
    }
    return false;
}

void MainRoadFaultsIntegrationTest::retry(Step step) {
    advance(3);  // past the road's re-entry guards
    // The props pop-ups the boot scheduled may have come up meanwhile, one after
    // the other: the player takes them away first.
    for (int round = 0; round < 3; ++round) {
        for (const auto& window : ui::Window::windows()) {
            if (auto gift = testsupport::findView<VZJHLuckyGiftView>(window)) testsupport::tap(gift->getBtn());
            if (auto offer = testsupport::findView<VZJHQuestionPopView>(window)) testsupport::tap(offer->closeBtn());
            if (auto offer = testsupport::findView<VZJHLimitBuyPopView>(window)) testsupport::tap(offer->closeBtn());
            if (auto offer = testsupport::findView<VZJHLimitTimePopView>(window)) testsupport::tap(offer->closeBtn());
        }
        advance(1.1);
    }
    // A claimed gift shows the props loading overlay until its reply is in.
    waitUntil([] { return !VZJHProgressView::sharedView()->window(); });
    switch (step) {
    case Step::ChannelLogin: {
        // The window waited: the player logs in with the password page.
        testsupport::tap(testsupport::findByText("账号登录"));
        auto page = loginWindow()->pwdView();
        for (const auto& [field, text] : {std::pair{page->nameF, kUser}, std::pair{page->pwdF, kPassword}}) {
            field->setText("");
            testsupport::tap(field);
            ASSERT_TRUE(testsupport::typeText(text));
        }
        if (!page->protocolBtn->isSelected()) testsupport::tap(page->protocolBtn);
        testsupport::tap(testsupport::findByText("登录", page));
        break;
    }
    case Step::Login:
        // The page logs in again; the stored account logs in by itself.
        post("login");
        finishChannelLogin();
        break;
    case Step::Boot: post("openStore"); break;
    case Step::StatusPoll:
        channelServer_.setWeChatPaidAfterPolls(1);
        advance(JVPayVC::kPollInterval);
        break;
    case Step::Role:
    case Step::Menu:
    case Step::Order:
    case Step::CoinPay:
    case Step::Logout: start(step); break;
    }
}

void MainRoadFaultsIntegrationTest::roadUpTo(Step target) {
    for (const StepInfo& info : kSteps) {
        if (info.step == target) return;
        if (info.step == Step::Boot || info.step == Step::Menu || info.step == Step::StatusPoll) continue;
        // The props boot is the role report's own request.
        if (target == Step::Boot && info.step == Step::Role) continue;
        if (target == Step::StatusPoll && info.step == Step::CoinPay) continue;
        if (info.step == Step::ChannelLogin) {
            start(Step::ChannelLogin);
            ASSERT_TRUE(waitUntil([this] { return succeeded(Step::ChannelLogin); }));
            continue;
        }
        if (info.step == Step::Role) {
            start(Step::Role);
            ASSERT_TRUE(waitUntil([this] { return succeeded(Step::Role); }));
            // The boot's pop-ups come later; none is asked for here.
            advance(1);
            if (target == Step::Menu) {
                // The boot answered (whatever it asks for next is under way before the
                // menu's requests are counted): sent, and nothing in flight.
                ASSERT_TRUE(waitUntil([this] { return requestsOf(Step::Boot) >= 1 && loader_->inFlight() == 0; }));
            }
            continue;
        }
        start(info.step);
        ASSERT_TRUE(waitUntil([this, &info] { return succeeded(info.step); })) << static_cast<int>(info.step);
        advance(1);
    }
}

TEST_P(MainRoadFaultsIntegrationTest, TheHostRecoversAndKeepsTheStoredLogin) {
    const Row& row = GetParam();
    roadUpTo(row.step);
    ASSERT_FALSE(HasFatalFailure());
    const bool storedBefore = stateIsStored();
    ASSERT_TRUE(storedBefore);

    const StepInfo& info = infoOf(row.step);
    setFault(row.step, row.fault);
    // Only a late answer needs the short timeout; every other fault answers at once.
    loader_->watch(info.path, row.fault == Fault::Delay ? kWatchedTimeout : 0);
    const size_t answered = page().scripts().size();
    const size_t sentBefore = requestsOf(row.step);
    const int loaderSentBefore = loader_->sent();
    start(row.step);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForWatched(1)) << "the request ends, with or without an answer";
    advance(0.5);
    if (row.step == Step::StatusPoll) {
        // The poll asks again every 2 s while the server fails.
        advance(JVPayVC::kPollInterval);
        ASSERT_TRUE(waitForWatched(2));
        advance(0.5);
    }

    EXPECT_EQ(pageAnswersFrom(answered), row.page);
    if (*row.message) {
        EXPECT_TRUE(shown(row.message)) << row.message;
    } else {
        EXPECT_FALSE(alertShown());
    }
    // Requests the player asks for after the step's own.
    size_t sentByThePlayer = 0;
    if (row.harmless) {
        // A boot opens no props screen by itself (the schedule's first screen comes
        // with the online report, a minute on): the player opens the store, which
        // boots again and gets the same answer.
        if (row.step == Step::Boot) {
            retry(row.step);
            sentByThePlayer = 1;
        }
        EXPECT_TRUE(waitUntil([this, &row] { return succeeded(row.step); }));
    } else if (row.step != Step::Logout) {
        EXPECT_FALSE(succeeded(row.step)) << "not done while the server fails";
    }
    if (row.step != Step::StatusPoll) {
        EXPECT_TRUE(reached(row.step, sentBefore, loaderSentBefore)) << "the server reads what was sent";
        EXPECT_EQ(loader_->sent(), loaderSentBefore + 1 + static_cast<int>(sentByThePlayer))
            << "sent once, never again by itself";
        EXPECT_EQ(requestsOf(row.step), sentBefore + 1 + sentByThePlayer) << "sent once, never again by itself";
    }
    if (row.forgetsUserName) {
        EXPECT_EQ(ShareVale::sharedInstance().userName(), std::string());
    } else {
        EXPECT_TRUE(stateIsStored()) << ShareVale::sharedInstance().userName().value_or("(none)");
    }
    if (row.step == Step::Logout || row.harmless) return;

    // The server is well again: the same step goes through.
    setFault(row.step, Fault::None);
    loader_->watch("");
    if (alertShown()) testsupport::tap(testsupport::findByText("取消"));
    retry(row.step);
    EXPECT_TRUE(waitUntil([this, &row] { return succeeded(row.step); }));
    EXPECT_TRUE(stateIsStored());
    if (row.step == Step::CoinPay) {
        // The late first payment reaches the server's books once the server has
        // answered what it read.
        ASSERT_TRUE(clock().runUntil([this] { return channelServer_.answering() == 0; }, 10.0));
        const std::optional<base::Decimal> coins = channelServer_.coinsOf(kUser);
        ASSERT_TRUE(coins);
        EXPECT_EQ(coins->text(), "940") << "the order's 60 coins, paid once";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, MainRoadFaultsIntegrationTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Another application returns to the game while an Alipay payment of the road waits
// for the payment app: a payment result from any other sender ends nothing, the
// payment app's own ends the payment once.
class MainRoadReturnAddressIntegrationTest : public MainRoadFaultsIntegrationTest {};

TEST_F(MainRoadReturnAddressIntegrationTest, OnlyThePaymentAppsResultEndsTheWaitingPayment) {
    roadUpTo(Step::CoinPay);
    ASSERT_FALSE(HasFatalFailure());
    ui::Application& application = ui::Application::shared();
    application.registerScheme("alipay");
    application.setUrlOpener([](const std::string&) { return true; });
    auto centre = payCentre();
    chooseWay(5);
    ASSERT_EQ(centre->payStyle, 5);
    const size_t answered = page().scripts().size();
    testsupport::tap(centre->payBtn);
    ASSERT_TRUE(waitUntil([&application] {
        return !application.openedURLs().empty() && application.openedURLs().back().starts_with("alipay://");
    }));

    // The addresses reach the core through the application delegate, as the host's do.
    AppDelegate shell(core().shared_from_this());
    const std::string paid = JVPayPlug::returnScheme() + "://safepay/?%7B%22resultStatus%22%3A%229000%22%7D";
    shell.openURL(paid, {{"sourceApplication", "com.other.app"}});
    shell.openURL(paid, base::Value::object());
    shell.handleOpenURL(paid);
    advance(1);
    EXPECT_NE(centre->noticeView()->statusL->text(), "充值成功");
    EXPECT_EQ(pageAnswersFrom(answered), "");

    shell.openURL(paid, {{"sourceApplication", kPaymentApp}});
    advance(1);
    EXPECT_EQ(centre->noticeView()->statusL->text(), "充值成功");
    ASSERT_TRUE(testsupport::tap(centre->noticeView()->gameBtn));
    advance(1);
    shell.openURL(paid, {{"sourceApplication", kPaymentApp}});
    advance(1);
    EXPECT_EQ(pageAnswersFrom(answered), "payNotify 1") << "one payment, reported once";
    EXPECT_TRUE(stateIsStored());
}
