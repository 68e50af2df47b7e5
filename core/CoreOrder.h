#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CoreState.h"
#include "core/VZJGokPayModel.h"
#include "platform/base/Value.h"
#include "platform/ui/Window.h"

// The core's order road, for the page's purchases and the props SDK's alike: the
// order takes the role fields of the last accepted role report, is checked (the
// first missing field's message ends it), guarded for 1 s, signed and posted to the
// channel adapter's order address ("/order/index"). On "200" with an order id (a
// text that is not blank, or a number) the reply's extend_status chooses the
// payment: exactly "1" the web-pay sheet, anything else the channel's pay centre;
// any other code, or a "200" without an order id, shows the server's message (or
// "服务器错误" without one) and reports a failure; a request that could not be sent
// shows the client's text and reports a failure too; either is told once. Each
// order carries its own ids from its reply to its outcome, so an outcome names its
// own order whatever orders came after it. Every order belongs to the login it was
// made under: its reply, and its outcomes from the web-pay sheet or the pay
// centre, that come after that login ended (a logout, or another player's login)
// change nothing, and the login's end takes its web-pay sheets and test-pay
// chooser with it. A paid order reaches the listener and the props SDK, an unpaid
// one the listener only. The order runs on its caller's queue and its reply on the
// URL loader's; every screen and listener call runs on the main queue.
class CoreOrder : public std::enable_shared_from_this<CoreOrder> {
public:
    static constexpr double kOrderGuardSeconds = 1;
    // The platform id under which orders go through the test-pay chooser.
    static constexpr char kTestPlatformId[] = "1";
    static constexpr char kTestChooserTitle[] = "选择客户端支付回调";
    static constexpr char kTestPaySuccess[] = "pay Success";
    static constexpr char kTestPayFail[] = "pay Fail";
    static constexpr char kTestCancel[] = "取消";

    explicit CoreOrder(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_superOrder(const std::string& orderJson);
    // The channel pay centre's outcomes, each for the order it names (a later order
    // may have come in meanwhile).
    void paySucceeded(const base::Value& outcome);
    void payFailed(const base::Value& outcome);
    // The test-pay chooser for the order: a white window above the status bar with
    // an alert of three buttons. "pay Success" sends the order on (past the
    // chooser), "pay Fail" and "取消" report a failure with the order's
    // game_order_sn; each closes the window.
    void testLogic(const std::string& orderJson);

private:
    // The reply to an order sent under login.
    void handleReply(VZJGokPayModel order, const base::Value& params, const CoreLoginMark& login,
                     const std::optional<base::Value>& reply);
    // The message in the overlay and {order_id "", cpOrder} of the order to the
    // listener, after the hop to the main queue.
    void failToPage(const VZJGokPayModel& order, const CoreLoginMark& login, const std::string& message);
    // Runs step on the main queue after the hop through the global queue, unless
    // login has ended by then.
    void afterHop(const CoreLoginMark& login, std::function<void(CoreOrder&)> step);
    // The payment the accepted order's extend_status chooses, for the order's login.
    void pay(const VZJGokPayModel& order, const base::Value& params, const base::Value& reply,
             const CoreLoginMark& login);
    // {order_id, cpOrder} of the order a channel outcome names.
    static base::Value channelPayResult(const base::Value& outcome);
    // The outcome to the listener (and a payment to the props SDK), unless login
    // has ended by the time it arrives.
    void reportPaid(const base::Value& result, const CoreLoginMark& login);
    void reportNotPaid(const base::Value& result, const CoreLoginMark& login);
    // Closes the test-pay window and forgets it when it is still the core's.
    void closeTestWindow(const std::shared_ptr<ui::Window>& window);

    std::shared_ptr<CoreState> state_;
};
