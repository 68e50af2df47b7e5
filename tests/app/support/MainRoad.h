#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class JVLoginVC;
class JVPayVC;
class PropsScreenContainer;
class ViewController;
namespace base {
class TestDispatcher;
}
namespace web {
class ScriptedEngine;
}

namespace testsupport {

// The main road as a player and the game page walk it, through every real layer
// behind the shell's controller on the scripted page engine: each step acts, then
// runs the main queue until the page (or the screen) has its answer, and says
// whether it came. Whatever answers the requests (servers over loopback, canned
// replies) is the caller's; so are the settings and bundle. Used by the main road's
// tests and benchmarks; main thread only.
class MainRoad {
public:
    // realWaitSeconds: how long each wait step lets real time pass for replies that
    // come from other threads (0 when every reply comes on the main queue).
    MainRoad(base::TestDispatcher& clock, std::shared_ptr<ViewController> controller, std::string pageOrigin,
             double realWaitSeconds);

    web::ScriptedEngine& engine() const;
    // The page posts action with data; false when the bridge does not take it.
    bool post(const std::string& action, const base::Value& data = base::Value::object());
    // The page's CallbackFromIOS calls so far, as {action, data}, and their actions.
    std::vector<base::Value> pageCalls() const;
    std::vector<std::string> pageActions() const;
    // Runs the main queue until pred holds, letting replies arrive and virtual time
    // pass in short steps (delays, animations, guards); false when it does not hold
    // within 10 s of virtual time (and, with real waits, 10 s of real time).
    bool waitUntil(const std::function<bool()>& pred);

    // The open login windows' controllers, oldest first.
    static std::vector<std::shared_ptr<JVLoginVC>> loginWindows();
    // The pay centre presented over the game, or over what the game presents (the
    // account centre), if any.
    std::shared_ptr<JVPayVC> payCentre() const;
    static std::vector<std::shared_ptr<PropsScreenContainer>> propsScreens();
    // Takes the props pop-ups that came due over the game (claims the lucky gift,
    // closes the offers).
    static void takePopUps();

    // The steps.
    // The page's "login" up to the open login window.
    bool openLoginWindow();
    // Password login with an account of the channel server in the open window (the
    // sample account unless told), its real-name form put off when it shows, the
    // notice, up to the choice of the first sub-account.
    bool chooseAccountInTheWindow(const std::string& user = "demo01", const std::string& password = "pass1234");
    // The same, then up to the page's "loginNotify" and the window's close.
    bool logInInTheWindow(const std::string& user = "demo01", const std::string& password = "pass1234");
    bool logIn() { return openLoginWindow() && logInInTheWindow(); }
    bool reportRole();
    // The page's order, up to the channel pay centre with its pay ways.
    bool orderToThePayCentre();
    // Pays the open centre with platform coins, up to "payNotify" and the close.
    bool payWithCoins();
    // Opens the props screen of the page's store action (past the openers' 2 s
    // guards), and closes the open one.
    bool openPropsScreen(const std::string& action);
    bool closePropsScreen();
    bool openAndCloseEachPropsScreen();
    // The page's "logout" up to "clientlogout" and the channel's end of the login
    // (its server answered), then past the login's 3 s guard.
    bool logOut();
    // Why the last step that failed failed, with the texts on screen then.
    const std::string& failure() const { return failure_; }

    // The whole road once.
    bool walk() {
        return logIn() && reportRole() && orderToThePayCentre() && payWithCoins() && openAndCloseEachPropsScreen() &&
               logOut();
    }

    // The page's store actions, one per props screen.
    static const std::vector<std::string>& storeActions();
    static base::Value sampleRole();
    // An order of 0.1 yuan (1 platform coin): the sample account's balance lasts for
    // a long run of play.
    static base::Value sampleOrder();

private:
    // Waits for a page call beyond the first before ones; true when the newest is
    // action.
    bool answered(size_t before, const std::string& action);
    // Notes why a step failed; false.
    bool fail(const std::string& why);

    base::TestDispatcher& clock_;
    std::shared_ptr<ViewController> controller_;
    std::string pageOrigin_;
    double realWaitSeconds_;
    std::string failure_;
};

}  // namespace testsupport
