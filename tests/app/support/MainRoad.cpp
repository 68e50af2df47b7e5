/*
 * Plays the player and the game page through login, role report, payment, props screens and
 * logout. A step posts an action or taps a control, and waitUntil() then runs the test clock until
 * the expected script or screen state is there. Steps that expect an answer count the engine's
 * scripts before they act, and answered() looks for growth beyond that count. A wait that runs out
 * in a step ends in fail(), which keeps the reason for failure(). The steps build on each other: a
 * payment needs the pay centre that the order opened, and the sub-account choice needs the open
 * login window.
 */
#include "tests/app/support/MainRoad.h"

#include <chrono>

#include "app/ViewController.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/pay/JVPayVC.h"
#include "platform/base/Json.h"
#include "platform/base/TestDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/screens/PropsMenuScreen.h"
#include "tests/app/support/PageCall.h"
#include "tests/support/UiTest.h"

using base::Value;

namespace testsupport {

MainRoad::MainRoad(base::TestDispatcher& clock, std::shared_ptr<ViewController> controller, std::string pageOrigin,
                   double realWaitSeconds)
    : clock_(clock),
      controller_(std::move(controller)),
      pageOrigin_(std::move(pageOrigin)),
      realWaitSeconds_(realWaitSeconds) {}

web::ScriptedEngine& MainRoad::engine() const {
    // The cast to a reference throws std::bad_cast when the web view runs another engine, so the
    // road works only on a controller that was set up with the scripted one.
    return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine());
}

bool MainRoad::post(const std::string& action, const Value& data) {
    // The message goes out under the controller's own message name as compact JSON with the keys
    // action and data, together with pageOrigin_. post("login") therefore carries an empty object
    // as its data.
    return engine().postMessage(ViewController::kMessageName,
                                base::Json::writeCompact(Value({{"action", action}, {"data", data}})),
                                {true, pageOrigin_});
}

std::vector<Value> MainRoad::pageCalls() const { return pageCallArguments(engine().scripts()); }

// Holds one entry per script of the engine, since pageCallArguments() puts a null in for a script
// without a page call. answered() relies on this when it takes the last entry for the newest
// script.
std::vector<std::string> MainRoad::pageActions() const {
    std::vector<std::string> actions;
    for (const Value& call : pageCalls()) actions.push_back(base::describeKey(call, "action"));
    return actions;
}

bool MainRoad::waitUntil(const std::function<bool()>& pred) {
    // Replies from other threads may be slow on a busy machine (sanitizer builds):
    // with real waits, at least 10 s of real time pass too before giving up.
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(realWaitSeconds_ > 0 ? 10 : 0);
    // The first 1000 rounds move virtual time by 0.01 s each, 10 s in all. Without real waits
    // realEnd has passed by then and the loop ends; with 0.002 s per round those rounds may take
    // only some 2 s of real time, so the loop goes on until realEnd.
    for (int i = 0; i < 1000 || std::chrono::steady_clock::now() < realEnd; ++i) {
        clock_.runUntilIdle();
        if (pred()) return true;
        // Gives replies from other threads a moment of real time before virtual time moves on and
        // lets timeouts or guards run out.
        if (realWaitSeconds_ > 0 && clock_.runUntil(pred, realWaitSeconds_)) return true;
        // Virtual time stops after 10 s, so the extra real waiting does not set off timers that
        // lie later.
        if (i < 1000) clock_.advance(0.01);
    }
    // The last round moves the clock after its last check, so pred gets one more look.
    return pred();
}

std::vector<std::shared_ptr<JVLoginVC>> MainRoad::loginWindows() {
    std::vector<std::shared_ptr<JVLoginVC>> found;
    for (const auto& window : ui::Window::windows()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        // A login window is known by the controller at the bottom of its navigation stack. An
        // empty stack is passed over first, because front() on it would be undefined.
        if (!navigation || navigation->viewControllers().empty()) continue;
        if (auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front()))
            found.push_back(login);
    }
    return found;
}

std::shared_ptr<JVPayVC> MainRoad::payCentre() const {
    // Follows the chain of presented controllers up from the game's own and passes over those that
    // do not hold a pay centre at the bottom of a navigation stack.
    for (auto shown = controller_->presentedViewController(); shown; shown = shown->presentedViewController()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(shown);
        if (!navigation || navigation->viewControllers().empty()) continue;
        if (auto centre = std::dynamic_pointer_cast<JVPayVC>(navigation->viewControllers().front())) return centre;
    }
    return nullptr;
}

std::vector<std::shared_ptr<PropsScreenContainer>> MainRoad::propsScreens() {
    return PropsScreenContainer::openContainers();
}

// Taps once and waits for nothing, so callers repeat it inside a waitUntil() until the pop-ups are
// gone.
void MainRoad::takePopUps() {
    auto window = PropsMainWindow::window();
    if (!window) return;
    for (const auto& gift : window->subviewsOfType<VZJHLuckyGiftView>()) tap(gift->getBtn());
    for (const auto& offer : window->subviewsOfType<VZJHQuestionPopView>()) tap(offer->closeBtn());
    for (const auto& offer : window->subviewsOfType<VZJHLimitBuyPopView>()) tap(offer->closeBtn());
    for (const auto& offer : window->subviewsOfType<VZJHLimitTimePopView>()) tap(offer->closeBtn());
}

namespace {

// The texts of the shown labels under view, in tree order.
void collectTexts(const ui::View& view, std::string& out) {
    // A hidden view ends the walk here, so labels inside it are left out even when they are not
    // hidden themselves.
    if (view.isHidden()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
        out += " [" + label->text() + "]";
    }
    for (const auto& subview : view.subviews()) collectTexts(*subview, out);
}

}  // namespace

// Returns false so that a step can end in "check || fail(reason)". The texts are gathered at once,
// while the screen still shows the state that failed, and are added to the reason as " [text]" for
// each label.
bool MainRoad::fail(const std::string& why) {
    failure_ = why + "; on screen:";
    for (const auto& window : ui::Window::windows()) collectTexts(*window, failure_);
    return false;
}

// The count must be taken before the step acts, or an answer that comes at once would pass for an
// old one. Only the newest script is compared with action, and a different one fails the step with
// both names.
bool MainRoad::answered(size_t before, const std::string& action) {
    if (!waitUntil([this, before] { return engine().scripts().size() > before; })) {
        return fail("the page got no answer (waiting for " + action + ")");
    }
    return pageActions().back() == action || fail("the page got " + pageActions().back() + ", not " + action);
}

bool MainRoad::openLoginWindow() {
    if (!post("login") || !waitUntil([] { return !loginWindows().empty(); })) return fail("no login window");
    clock_.advance(0.5);
    return true;
}

bool MainRoad::logInInTheWindow(const std::string& user, const std::string& password) {
    // Counted before the account is chosen, because "loginNotify" may arrive while the taps and
    // waits of the choice still run.
    const size_t before = engine().scripts().size();
    return chooseAccountInTheWindow(user, password) && answered(before, "loginNotify") &&
           (waitUntil([] { return loginWindows().empty(); }) || fail("the login window stays"));
}

bool MainRoad::chooseAccountInTheWindow(const std::string& user, const std::string& password) {
    const auto windows = loginWindows();
    if (windows.empty()) return fail("no login window");
    auto login = windows[0];
    tap(findByText("账号登录"));
    auto page = login->pwdView();
    page->nameF->setText(user);
    page->pwdF->setText(password);
    if (!page->protocolBtn->isSelected()) tap(page->protocolBtn);
    // The search is kept to the password page, so the same text elsewhere on the screen is not
    // taken for its button.
    if (!tap(findByText("登录", page))) return fail("no login button");
    // An account that is not real-named meets the real-name form first: put off.
    if (!waitUntil([&login] { return findByText("我知道了") != nullptr || login->rzView()->superview(); })) {
        return fail("no notice");
    }
    // When the form came first, the notice shows only after it is closed, hence the second wait
    // below. When the notice came first, that wait ends at once.
    if (login->rzView()->superview()) login->rzView()->doClose();
    if (!waitUntil([] { return findByText("我知道了") != nullptr; })) return fail("no notice");
    tap(findByText("我知道了"));
    auto picker = login->subNameView();
    // The first row can be chosen only once the sub-account list has been filled, which may be
    // later than the notice.
    if (!waitUntil([&picker] { return !picker->dataSource.empty(); })) return fail("no sub-accounts");
    selectRow(*picker->tableView, {0, 0});
    return true;
}

bool MainRoad::reportRole() {
    const size_t before = engine().scripts().size();
    return post("uploadGameRoleInfo", sampleRole()) && answered(before, "uploadGameRoleInfo");
}

bool MainRoad::orderToThePayCentre() {
    return post("pay", sampleOrder()) &&
           (waitUntil([this] { return payCentre() && payCentre()->payStyle == 1; }) || fail("no pay centre"));
}

bool MainRoad::payWithCoins() {
    const size_t before = engine().scripts().size();
    // Short-circuiting keeps the order: without an open centre nothing is tapped, and without a
    // tap nothing is waited for.
    if (!payCentre() || !tap(payCentre()->payBtn) || !answered(before, "payNotify")) return false;
    // The page gets "payNotify" whatever the outcome; only the status "1" counts as paid.
    if (pageCalls().back()["data"]["status"] != "1") return fail("the payment failed");
    return waitUntil([this] { return !payCentre(); }) || fail("the pay centre stays");
}

bool MainRoad::openPropsScreen(const std::string& action) {
    clock_.advance(2);
    return post(action) && (waitUntil([] { return !propsScreens().empty(); }) || fail("no props screen: " + action));
}

bool MainRoad::closePropsScreen() {
    if (propsScreens().empty()) return fail("no props screen to close");
    // The shared pointer is captured by the wait below, so the screen stays alive while its button
    // is tapped, even after its container has left the list.
    auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(propsScreens()[0]);
    if (!screen) return fail("a props screen of another kind");
    // A pop-up that comes due meanwhile shows over the screen: the player takes it
    // first.
    return waitUntil([screen] {
               takePopUps();
               // Looked up again after the pop-ups were taken, and tapped in every round, since a
               // tap that landed while something lay over the screen has to be repeated.
               if (!propsScreens().empty()) tap(screen->closeBtn());
               return propsScreens().empty();
           }) ||
           fail("the props screen stays");
}

bool MainRoad::openAndCloseEachPropsScreen() {
    for (const std::string& action : storeActions()) {
        if (!openPropsScreen(action) || !closePropsScreen()) return false;
    }
    return true;
}

bool MainRoad::logOut() {
    const size_t before = engine().scripts().size();
    if (!post("logout") || !answered(before, "clientlogout")) return false;
    // The page hears of the logout at once; the channel forgets the account when its
    // server answered the logout. A login before that would lose its account name to
    // that answer.
    if (!waitUntil([] { return ShareVale::sharedInstance().userName().value_or("").empty(); })) {
        return fail("the channel keeps the account");
    }
    // With the guard behind it, walk() can start over from logIn() at once.
    clock_.advance(3);
    return true;
}

const std::vector<std::string>& MainRoad::storeActions() {
    static const std::vector<std::string> actions = {"openStore", "openResourseStore", "onOpenSuperDiscount"};
    return actions;
}

Value MainRoad::sampleRole() {
    return {{"role_id", "10001"},  {"role_name", "勇者"},     {"role_level", "15"},
            {"service_id", "1"},   {"service_name", "一区"}, {"power_value", "8800"}};
}

Value MainRoad::sampleOrder() {
    Value order = sampleRole();
    // The order keys are added to the role's, so an order names the role it is for as well as the
    // goods.
    order.update({{"good_id", "gem_1"}, {"good_name", "1钻石"}, {"money", "0.1"}, {"game_order_sn", "demo1"}});
    return order;
}

}  // namespace testsupport
