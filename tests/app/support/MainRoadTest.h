#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/base/DecodeGzipBase64.h"
#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/GameServiceServer.h"
#include "platform/base/Value.h"
#include "tests/core/support/CoreTest.h"

class JVLoginVC;
class JVPayVC;
class PropsScreenContainer;
class ViewController;
namespace net {
class UrlLoader;
}
namespace web {
class ScriptedEngine;
}

namespace testsupport {

// The main road with every real layer: the shell's controller on the scripted page
// engine, the aggregation core, the real channel SDK (login window, pay centre) and
// the real props SDK, against the devserver's aggregation, channel and game-service
// servers over loopback with the real loader. The steps walk the road as a player
// and the page would: each ends when the page (or the screen) has its answer.
class MainRoadTest : public CoreTest {
protected:
    static constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";

    void SetUp() override;
    void TearDown() override;

    web::ScriptedEngine& engine();
    // The page posts action with data.
    void post(const std::string& action, const base::Value& data = base::Value::object());
    // The page's CallbackFromIOS calls so far, as {action, data}.
    std::vector<base::Value> pageCalls();
    // The actions of the page calls so far.
    std::vector<std::string> pageActions();
    // Runs the main queue until pred holds, letting replies arrive over loopback and
    // virtual time pass in short steps (delays, animations, guards); false when it
    // does not hold within about 10 s of virtual time.
    bool waitUntil(const std::function<bool()>& pred);

    // The open login windows' controllers, oldest first.
    static std::vector<std::shared_ptr<JVLoginVC>> loginWindows();
    // The pay centre presented over the game, if any.
    std::shared_ptr<JVPayVC> payCentre() const;
    static std::vector<std::shared_ptr<PropsScreenContainer>> propsScreens();

    // The steps of the road.
    // The page's "login" up to the open login window.
    void openLoginWindow();
    // Password login with the sample account in the open window, the notice, the
    // first sub-account, up to the page's "loginNotify".
    void logInInTheWindow();
    void logIn();
    void reportRole();
    // The page's order for 6 yuan, up to the channel pay centre with its pay ways.
    void orderToThePayCentre();
    // Pays the open centre with platform coins, up to the page's "payNotify".
    void payWithCoins();
    // Takes the props pop-ups that came due over the game (claims the lucky gift,
    // closes the offers).
    void takePopUps();
    // Opens each props screen from the page and closes it.
    void openAndCloseEachPropsScreen();
    void logOut();
    // The whole road once: login, role, order paid with coins, each props screen,
    // logout.
    void walkTheRoad();

    static base::Value sampleRole();
    static base::Value sampleOrder();

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    ChannelServer channelServer_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
};

}  // namespace testsupport
