// The requests that the player's taps send from the day-welfare, recommended-game,
// questionnaire and privilege pages, through the real loader against the devserver's
// game-service server, when the server fails each way it can: no answer, a late
// answer, an error page, a body that is no reply, a reply cut off mid-way. For each
// request and fault the page tells the player what it is meant to (nothing for a
// fetch the player did not ask for), asks its screen to reload the menu where the
// server may have done the work, sends the request once for two taps and never
// again by itself, is usable again (the loading cover gone, the button taking
// taps), keeps what it showed, and the same tap succeeds once the server is well.
// A late answer comes a second late and the request times out after a fraction of
// one. The server may read a request only after the loader gave up on it (a busy
// machine, or its threads all held by kept-alive connections): the test waits until
// it has read what the loader sent, and answered it, before it counts; every other
// wait is virtual time.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "devserver/GameServiceServer.h"
#include "devserver/MenuSamples.h"
#include "platform/base/Text.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsPageModelTable.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHProgressView.h"
#include "props/gifts/PropsDayWelfare.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/gifts/VZDayWelfareCell.h"
#include "props/gifts/VZJHExchangeGiftView.h"
#include "props/gifts/VZJHShopGiftCoinCell.h"
#include "props/gifts/VZVoucherRecommendCell.h"
#include "props/privilege/PropsPrivilegePages.h"
#include "props/privilege/PropsQuestionnaire.h"
#include "props/privilege/VZJHLargeBillCell.h"
#include "props/privilege/VZJHPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeRightCell.h"
#include "props/privilege/VZQuestionnAireCell.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsTierCells.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZPorPrivilegeRightVc.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"
#include "tests/support/WatchedPathLoader.h"

namespace {

using Fault = FaultSwitch::Fault;

// The page and tap that send a request.
enum class Page {
    Reload,              // the day-welfare page bound again, as the screen does after a claim
    SignIn,              // a claimable sign-in stage of the day-welfare page
    LuxuryGift,          // the luxury stage, made claimable
    Exchange,            // the confirm of the coin shop's exchange pop-up
    DownloadLog,         // "下载" of a recommended game
    QuestionAnswer,      // the questionnaire's submit of its first step
    QuestionList,        // the fetch that follows a successful submit
    Privilege,           // the claim of an open VIP tier (menu 3)
    SponsorPrivilege,    // the free claim of an open sponsor tier (menu 4)
    PortraitPrivilege,   // the claim of an open VIP tier (menu 5) in the portrait tier cell
    LargeBillDailyGift,  // the daily-gift badge of the large-bill page
};

// What a failure of a row's request shows.
enum class Told {
    Failure,    // the client's text for a failure without a reply, 服务器错误 for a body that is no reply
    Submitted,  // the answers went through; the fetch after them that fails says so too
};

struct Row {
    const char* name;
    const char* path;
    Page page;
    Told told;
    // A failure has the screen reload the menu: the server may have done the work.
    bool reloads;
};

constexpr char kSubmitted[] = "提交成功";

const Row kRows[] = {
    // The day-welfare page's fetches, when the screen binds it again: a page's own
    // load that fails says so while the page shows.
    {"CoinsOnReload", "/shop/coins", Page::Reload, Told::Failure, false},
    {"GamesOnReload", "/plat/256/1001", Page::Reload, Told::Failure, false},
    {"ShopGiftsOnReload", "/shop/gift", Page::Reload, Told::Failure, false},
    {"SignIn", "/shop/signin", Page::SignIn, Told::Failure, true},
    {"LuxuryGift", "/shop/loopgift", Page::LuxuryGift, Told::Failure, true},
    {"Exchange", "/shop/exchange", Page::Exchange, Told::Failure, true},
    {"DownloadLog", VZVoucherRecommendCell::kDownloadPath, Page::DownloadLog, Told::Failure, false},
    // The answers stay chosen, to be sent again.
    {"QuestionAnswer", "/api/v1/question/answer/select/1", Page::QuestionAnswer, Told::Failure, false},
    {"QuestionList", "/api/v1/question/list", Page::QuestionList, Told::Submitted, false},
    {"Privilege", "/getprop/privilege", Page::Privilege, Told::Failure, true},
    {"SponsorPrivilege", "/getprop/privilege4", Page::SponsorPrivilege, Told::Failure, true},
    {"PortraitPrivilegeFive", "/getprop/privilege5", Page::PortraitPrivilege, Told::Failure, true},
    {"LargeBillDailyGift", "/getprop/daymenu", Page::LargeBillDailyGift, Told::Failure, true},
};

const Fault kFaults[] = {Fault::DropConnection, Fault::Delay, Fault::ServerError, Fault::BadBody,
                         Fault::LongBody, Fault::CloseMidReply};

std::string faultName(Fault fault) {
    switch (fault) {
    case Fault::DropConnection: return "Dropped";
    case Fault::Delay: return "TimedOut";
    case Fault::ServerError: return "ServerError";
    case Fault::BadBody: return "BadBody";
    case Fault::LongBody: return "LongBody";
    case Fault::CloseMidReply: return "CutMidReply";
    default: return "Other";
    }
}

// Faults after which the server has done the request's work: only the answer was
// lost, or came longer than a reply may be.
bool serverActed(Fault fault) {
    return fault == Fault::Delay || fault == Fault::CloseMidReply || fault == Fault::LongBody;
}

// What the player is told of a failure of the fault: a body longer than a reply may
// be is one that is no reply.
std::string failureText(Fault fault) {
    switch (fault) {
    case Fault::Delay: return "网络请求超时，请稍后重试！";
    case Fault::ServerError:
    case Fault::BadBody:
    case Fault::LongBody: return "服务器错误";
    default: return "连接丢失，请稍后重试！";
    }
}

constexpr double kWatchedTimeout = 0.4;  // seconds of real time
constexpr double kServerDelay = 1.0;     // well past the watched timeout

// What a row needs of its page: the taps that lead up to the request (choices, a
// pop-up), the tap that sends it the first time and once more after the failure,
// the button of that tap, what the page shows that a failure must leave as it was,
// what a failure must change, and whether the retry succeeded.
struct Scene {
    std::function<void()> prepare = [] {};
    std::function<void()> send;
    std::function<void()> sendAgain;
    std::function<std::shared_ptr<ui::Button>()> button;
    std::function<std::string()> state;
    std::function<bool()> failedAsMeant = [] { return true; };
    std::function<bool()> succeeded;
};

class PropsWelfareFaultsIntegrationTest : public testsupport::PropsWidgetTest,
                                          public ::testing::WithParamInterface<std::tuple<Row, Fault>> {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        loader_ = std::make_shared<testsupport::WatchedPathLoader>(std::make_shared<net::CurlLoader>());
        previousLoader_ = net::UrlLoader::setShared(loader_);
        ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    }
    void TearDown() override {
        // The sponsor page's countdowns outlive it in the shared service.
        std::vector<std::string> keys;
        for (const auto& [key, timer] : VZJHCountdown::shareInstance().timerDictionary()) keys.push_back(key);
        for (const std::string& key : keys) VZJHCountdown::shareInstance().cancelTimer(key);
        net::UrlLoader::setShared(previousLoader_);
        // The loader's end closes its kept-alive connections, so the server stops at once.
        loader_.reset();
        server_.stop();
        PropsWidgetTest::TearDown();
    }

    size_t served(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server_.requests()) count += request.path == path;
        return count;
    }
    // Runs the queues until the server has seen count requests of the path and the
    // replies are handled.
    void settle(const std::string& path, size_t count) {
        ASSERT_TRUE(clock().runUntil([&] { return served(path) >= count && loader_->inFlight() == 0; }, 10.0))
            << path;
        drain();
    }
    // Runs the queues until the server has read every watched request that the
    // loader sent, counting from before, the server's count of the path before the
    // first.
    bool reached(const std::string& path, size_t before) {
        return clock().runUntil([&] { return served(path) >= before + loader_->sent(); }, 10.0);
    }
    // Runs the queues until count requests of the watched path have ended, and
    // every other request too.
    bool ended(int count) {
        const bool done =
            clock().runUntil([&] { return loader_->completed() >= count && loader_->inFlight() == 0; }, 10.0);
        drain();
        return done;
    }
    bool shown(const std::string& text) const {
        for (const std::string& message : messagesOf(propsMessageOverlay())) {
            if (message == text) return true;
        }
        return false;
    }
    static bool usable(const std::shared_ptr<ui::Button>& button) {
        return button && button->isEnabled() && button->isUserInteractionEnabled() && !button->isHidden() &&
               button->window() && !VZJHProgressView::sharedView()->window();
    }
    template <typename Cell>
    std::shared_ptr<Cell> addPage(ui::Size size) {
        auto page = std::make_shared<Cell>();
        page->setFrame({0, 0, size.width, size.height});
        window_->addSubview(page);
        page->setUserInfo(role());
        page->setEventHandlerBlock([this](long code, const std::any&) { events_.push_back(code); });
        return page;
    }

    Scene open(Page page);
    Scene dayWelfare(Page page);
    Scene questionnaire(Page page);
    Scene privilege(const std::string& menuId);
    Scene portraitPrivilege(const std::string& menuId);
    Scene largeBillDailyGift();
    // The claim scene of a tier's claim button on the page.
    Scene claim(const std::shared_ptr<ui::Button>& button);

    GameServiceServer server_{kCipherKey, kCipherIV, testsupport::kPropsSignKey};
    std::shared_ptr<testsupport::WatchedPathLoader> loader_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::vector<long> events_;
};

Scene PropsWelfareFaultsIntegrationTest::open(Page page) {
    switch (page) {
    case Page::Reload:
    case Page::SignIn:
    case Page::LuxuryGift:
    case Page::Exchange:
    case Page::DownloadLog: return dayWelfare(page);
    case Page::QuestionAnswer:
    case Page::QuestionList: return questionnaire(page);
    case Page::Privilege: return privilege("3");
    case Page::SponsorPrivilege: return privilege("4");
    case Page::PortraitPrivilege: return portraitPrivilege("5");
    case Page::LargeBillDailyGift: return largeBillDailyGift();
    }
    return {};
}

Scene PropsWelfareFaultsIntegrationTest::dayWelfare(Page kind) {
    const size_t coins = served("/shop/coins");
    const size_t games = served("/plat/256/1001");
    const size_t gifts = served("/shop/gift");
    auto page = addPage<VZDayWelfareCell>({ui::DesignScale::L(545), ui::DesignScale::L(367)});
    const std::string menuId = PropsDayWelfare::kMenuId;
    const PropsPageCell::MenuModels models = {{menuId, PropsPageModelTable::build(menuId, MenuSamples::data(menuId))}};
    page->binDataWithEvent(menuId, models, 0);
    settle("/shop/coins", coins + 1);
    settle("/plat/256/1001", games + 1);
    settle("/shop/gift", gifts + 1);
    std::shared_ptr<PropsDayWelfare> welfare = page->welfare();
    Scene scene;
    const auto stagesAndCoins = [welfare] {
        std::string state = welfare->coinLabel()->text();
        for (const auto& stage : welfare->numsArray()) {
            state += " " + std::to_string(stage->coinModel() ? stage->coinModel()->gift_status : -1);
        }
        return state;
    };
    scene.state = stagesAndCoins;
    switch (kind) {
    case Page::Reload: {
        scene.send = [page, menuId, models] { page->binDataWithEvent(menuId, models, 0); };
        scene.sendAgain = scene.send;
        scene.button = [welfare] { return welfare->shopBtn(); };
        scene.state = [stagesAndCoins, welfare] {
            return stagesAndCoins() + " games " + std::to_string(welfare->listArray().size()) + " gifts " +
                   std::to_string(welfare->shopListArray().size());
        };
        // Every part shows the server's answer again.
        scene.succeeded = [state = scene.state, loaded = scene.state()] { return state() == loaded; };
        break;
    }
    case Page::SignIn:
    case Page::LuxuryGift: {
        // The sample's second stage is the one to sign in; its luxury stage is made
        // claimable here.
        std::shared_ptr<VZDayChildBtn> stage = welfare->numsArray()[kind == Page::SignIn ? 1 : 3];
        if (kind == Page::LuxuryGift) {
            VZJHShopCoinModel claimable = *stage->coinModel();
            claimable.gift_status = 1;
            stage->setCoinModel(claimable);
            stage->getGiftStauts(1, 3);
        }
        scene.send = [stage] { testsupport::tap(stage); };
        scene.sendAgain = scene.send;
        scene.button = [stage] { return std::static_pointer_cast<ui::Button>(stage); };
        const std::string done = kind == Page::SignIn ? PropsDayWelfare::kSignedIn : PropsDayWelfare::kClaimed;
        scene.succeeded = [this, done] { return shown(done) && events_ == std::vector<long>{1}; };
        break;
    }
    case Page::Exchange: {
        testsupport::tap(welfare->shopBtn());
        welfare->tableView()->layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<VZJHShopGiftCoinCell>(welfare->tableView()->cellForRowAtIndexPath({0, 1}));
        if (!row) return {};
        auto popUp = std::make_shared<std::shared_ptr<VZJHExchangeGiftView>>();
        scene.prepare = [this, row, popUp] {
            testsupport::tap(row->getBtn());
            *popUp = onWindow<VZJHExchangeGiftView>().back();
        };
        scene.send = [this, popUp] {
            testsupport::tap((*popUp)->sureBtn());
            advance(VZJHExchangeGiftView::kConfirmDelay);
        };
        // Without a readable answer the exchange may have been made: the pop-up
        // closes, and the row's button opens it again.
        const auto open = [popUp] { return *popUp && (*popUp)->superview(); };
        scene.sendAgain = [prepare = scene.prepare, send = scene.send, open] {
            if (!open()) prepare();
            send();
        };
        scene.button = [popUp, row, open] { return open() ? (*popUp)->sureBtn() : row->getBtn(); };
        scene.state = [stagesAndCoins, welfare] {
            return stagesAndCoins() + " gifts " + std::to_string(welfare->shopListArray().size());
        };
        scene.failedAsMeant = [open] { return !open(); };
        scene.succeeded = [this, popUp] {
            return shown(PropsDayWelfare::kExchanged) && events_ == std::vector<long>{1} && !(*popUp)->superview();
        };
        break;
    }
    case Page::DownloadLog: {
        welfare->collectionView()->layoutIfNeeded();
        auto game = std::dynamic_pointer_cast<VZVoucherRecommendCell>(
            welfare->collectionView()->cellForItemAtIndexPath({0, 0}));
        if (!game) return {};
        scene.send = [game] { testsupport::tap(game->downBtn()); };
        scene.sendAgain = scene.send;
        scene.button = [game] { return game->downBtn(); };
        scene.state = [stagesAndCoins] {
            return stagesAndCoins() + " opened " + std::to_string(ui::Application::shared().openedURLs().size());
        };
        const size_t opened = ui::Application::shared().openedURLs().size();
        scene.succeeded = [opened] {
            const auto& urls = ui::Application::shared().openedURLs();
            return urls.size() == opened + 1 && base::hasPrefix(urls.back(), "https://apps.example.test/game/");
        };
        break;
    }
    default: break;
    }
    return scene;
}

Scene PropsWelfareFaultsIntegrationTest::questionnaire(Page kind) {
    const size_t lists = served("/api/v1/question/list");
    auto page = addPage<VZQuestionnAireCell>({ui::DesignScale::L(545), ui::DesignScale::L(367)});
    page->binDataWithEvent("9", {}, 1);
    settle("/api/v1/question/list", lists + 1);
    std::shared_ptr<PropsQuestionnaire> q = page->questionnaire();
    Scene scene;
    // The sample's first step: a single choice, then a multiple choice, and submit.
    scene.prepare = [this, q] {
        testsupport::tap(q->contentScroll()->viewWithTag(PropsQuestionnaire::kOptionTag));
        advance(PropsQuestionnaire::kNextDelay);
        testsupport::tap(q->contentScroll()->viewWithTag(PropsQuestionnaire::kOptionTag));
    };
    scene.send = [q] { testsupport::tap(q->nextBtn()); };
    scene.button = [q] { return q->nextBtn(); };
    scene.state = [q] {
        std::string state = "step " + q->mainModel().steps.value_or("") + " question " +
                            std::to_string(q->currentIndex()) + " answers";
        for (const QuestionModel& question : q->mainModel().list.value_or(std::vector<QuestionModel>())) {
            state += " [" + question.answer.value_or("");
            for (const std::string& chosen : question.answerArr.value_or(std::vector<std::string>())) {
                state += "," + chosen;
            }
            state += "]";
        }
        return state;
    };
    if (kind == Page::QuestionAnswer) {
        // The answers stay chosen: next on the last question submits them again.
        scene.sendAgain = scene.send;
        const Fault fault = std::get<1>(GetParam());
        scene.succeeded = [this, fault] {
            // Answers the server took already are refused with its own message.
            return shown(serverActed(fault) ? "问卷已更新，请重新作答" : kSubmitted);
        };
    } else {
        // A page shown anew fetches the step the server is at now.
        auto again = std::make_shared<std::shared_ptr<VZQuestionnAireCell>>();
        scene.sendAgain = [this, again] {
            *again = addPage<VZQuestionnAireCell>({ui::DesignScale::L(545), ui::DesignScale::L(367)});
            (*again)->binDataWithEvent("9", {}, 1);
        };
        scene.succeeded = [again] {
            return *again && (*again)->questionnaire()->mainModel().steps.value_or("") == "2";
        };
    }
    return scene;
}

Scene PropsWelfareFaultsIntegrationTest::privilege(const std::string& menuId) {
    auto page = addPage<VZJHPrivilegeCell>({545, 367});
    // The samples' second tier is open and not claimed yet.
    page->binDataWithEvent(menuId, {{menuId, PropsPageModelTable::build(menuId, MenuSamples::data(menuId))}}, 1);
    drain();
    return claim(page->getBtn());
}

Scene PropsWelfareFaultsIntegrationTest::portraitPrivilege(const std::string& menuId) {
    turnToPortrait();
    PropsPrivilegePages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
    auto page = addPage<VZPorPrivilegeCell>({375, 525});
    page->binDataWithEvent(menuId, {{menuId, PropsPageModelTable::build(menuId, MenuSamples::data(menuId))}}, 1);
    drain();
    auto table = page->rightDataVC()->tableView();
    table->layoutIfNeeded();
    auto tier = std::dynamic_pointer_cast<VZPorPrivilegeRightCell>(table->cellForRowAtIndexPath({0, 0}));
    if (!tier) return {};
    return claim(tier->getBtn());
}

Scene PropsWelfareFaultsIntegrationTest::largeBillDailyGift() {
    auto page = addPage<VZJHLargeBillCell>({545, 367});
    page->binDataWithEvent("18", {{"18", PropsPageModelTable::build("18", MenuSamples::data("18"))}}, 0);
    drain();
    // The sample's gift of the day is not claimed yet.
    std::shared_ptr<ui::Button> badge = page->dayGiftImage();
    Scene scene;
    scene.send = [badge] { testsupport::tap(badge); };
    scene.sendAgain = scene.send;
    scene.button = [badge] { return badge; };
    scene.state = [badge] {
        const auto image = badge->backgroundImage(ui::kControlStateNormal);
        return (image ? image->name() : std::string()) +
               (badge->isUserInteractionEnabled() ? " claimable" : " not claimable");
    };
    scene.succeeded = [this, badge] {
        return !onWindow<VZCommonGiftView>().empty() && events_ == std::vector<long>{1} &&
               !badge->isUserInteractionEnabled();
    };
    return scene;
}

Scene PropsWelfareFaultsIntegrationTest::claim(const std::shared_ptr<ui::Button>& button) {
    Scene scene;
    scene.send = [button] { testsupport::tap(button); };
    scene.sendAgain = scene.send;
    scene.button = [button] { return button; };
    scene.state = [button] {
        const auto title = button->attributedTitle(ui::kControlStateNormal);
        return (title ? title->string() : std::string()) +
               (button->isUserInteractionEnabled() ? " claimable" : " not claimable");
    };
    scene.succeeded = [this] { return shown("领取成功") && events_ == std::vector<long>{1}; };
    return scene;
}

TEST_P(PropsWelfareFaultsIntegrationTest, APageRequestThatFailsEndsAsMeantOnceAndCanBeSentAgain) {
    const auto& [row, fault] = GetParam();
    const std::string path = row.path;
    Scene scene = open(row.page);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(scene.send && scene.button && scene.state && scene.succeeded);
    scene.prepare();
    const std::string stateBefore = scene.state();
    const size_t sentBefore = served(path);

    server_.setFault(path, fault, fault == Fault::Delay ? kServerDelay : 0);
    // Only a late answer needs the short timeout; every other fault answers at once.
    loader_->watch(path, fault == Fault::Delay ? kWatchedTimeout : 0);
    watch(propsMessageOverlay());
    events_.clear();
    scene.send();
    drain();
    // A second tap while the page still waits for the answer meets the loading cover.
    // (When the answer has been handled already, a tap would rightly send again.)
    if (loader_->completed() == 0) testsupport::tap(scene.button());
    ASSERT_TRUE(ended(1)) << "the request ends, with or without an answer";
    advance(5);  // nothing is sent again by itself

    EXPECT_TRUE(reached(path, sentBefore)) << "the server reads what was sent";
    EXPECT_EQ(loader_->sent(), 1) << "sent once, never again by itself";
    EXPECT_EQ(served(path), sentBefore + 1) << "sent once, never again by itself";
    std::vector<std::string> told;
    if (row.told == Told::Failure) told = {failureText(fault)};
    if (row.told == Told::Submitted) told = {kSubmitted, failureText(fault)};
    EXPECT_EQ(messagesOf(propsMessageOverlay()), told);
    EXPECT_EQ(events_, row.reloads ? std::vector<long>{1} : std::vector<long>{})
        << "a failure where the server may have acted reloads the menu";
    EXPECT_TRUE(scene.failedAsMeant());
    EXPECT_TRUE(usable(scene.button())) << "the button takes taps again, the loading cover is gone";
    EXPECT_EQ(scene.state(), stateBefore) << "the page keeps what it showed";

    // The server is well again: the same tap goes through.
    server_.setFault(path, Fault::None);
    loader_->watch(path);
    // The server has answered what it read, a late answer's work included, as when
    // the player tries again later.
    ASSERT_TRUE(clock().runUntil([this] { return server_.answering() == 0; }, 10.0));
    watch(propsMessageOverlay());
    events_.clear();
    scene.sendAgain();
    ASSERT_TRUE(ended(2));
    advance(1);
    EXPECT_TRUE(reached(path, sentBefore));
    EXPECT_EQ(served(path), sentBefore + 2);
    EXPECT_TRUE(scene.succeeded()) << "the request succeeds once the server is well";
}

INSTANTIATE_TEST_SUITE_P(Faults, PropsWelfareFaultsIntegrationTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<Row, Fault>>& info) {
                             return std::string(std::get<0>(info.param).name) + faultName(std::get<1>(info.param));
                         });

}  // namespace
