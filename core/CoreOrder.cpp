/*
 * Carries an order from the page's JSON to a paid or not-paid callback. The order is completed
 * from the accepted role, checked, signed and posted; an accepted reply then leads either to the
 * channel's payment or to the core's own pay sheet, and a failure goes back to the page. On the
 * test platform a chooser window comes first and may send the same JSON through again. The mark of
 * the login travels with the order and is checked after each hop, so an outcome that arrives after
 * that login has ended is dropped. Guards, pass mark and chooser window live in the shared
 * CoreState.
 */
#include "core/CoreOrder.h"

#include "core/CoreFailure.h"
#include "core/CoreOverlay.h"
#include "core/MainQueueHop.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHChannelOrderInfo.h"
#include "core/VZJHGokDataFormat.h"
#include "core/VZJHPayView.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Bundle.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"

namespace {

// An absent field becomes an empty text, so request parameters and signature fields are never
// null.
std::string text(const std::optional<std::string>& value) { return value.value_or(""); }

// Every pay callback to the page gets this shape. cpOrder holds the page's own order number;
// order_id is empty when the order failed before it had an id.
base::Value payResultOf(const std::string& orderId, const std::string& cpOrder) {
    return {{"order_id", orderId}, {"cpOrder", cpOrder}};
}

}  // namespace

// Text that cannot be parsed becomes an empty order instead of an early return, and the detect
// check below has to judge it. The original JSON is kept for the test chooser, which calls this
// method again with it.
void CoreOrder::vzjh_superOrder(const std::string& orderJson) {
    // The page's role members give way to the accepted role's.
    VZJGokPayModel order = VZJGokPayModel::fromJsonText(orderJson).value_or(VZJGokPayModel());
    const std::optional<VZJSuperRoleModel>& role = state_->roleModel;
    order.super_user_id = state_->super_user_id;
    order.superrole_id = role ? role->superrole_id : std::nullopt;
    order.platform_id = role ? role->platform_id : std::nullopt;
    order.role_id = role ? role->role_id : std::nullopt;
    order.role_name = role ? role->role_name : std::nullopt;
    order.service_id = role ? role->service_id : std::nullopt;
    order.service_name = role ? role->service_name : std::nullopt;
    // Without an accepted role its fields are blank, so the check ends the order:
    // past it, there is a role.
    if (state_->detect.vz_detectPayContainsEmptyString(order)) return;
    state_->detect.vz_handlePayParam(order, role.value_or(VZJSuperRoleModel()));

    auto weak = weak_from_this();
    // This branch must stay ahead of the isPayData guard. Opening the chooser then does not raise
    // the guard, and the second call, made from the chooser's success button with isTestSuccess
    // set, does not run into a guard its own first call put up.
    if (state_->platform_id == kTestPlatformId && !state_->isTestSuccess) {
        base::Dispatch::main().async([weak, orderJson] {
            if (auto self = weak.lock()) self->testLogic(orderJson);
        });
        return;
    }

    // An order that comes while the guard is up is dropped without a callback. The guard falls
    // after kOrderGuardSeconds, whether or not the first order has been answered by then.
    if (state_->guards.isPayData) return;
    state_->guards.isPayData = true;
    std::weak_ptr<CoreState> weakState = state_;
    base::Dispatch::main().after(kOrderGuardSeconds, [weakState] {
        if (auto state = weakState.lock()) state->guards.isPayData = false;
    });
    // The pass mark is spent here, so one tap on the chooser's success button lets one order
    // through and the next order on the test platform opens the chooser again.
    state_->isTestSuccess = false;

    const std::string random = VZJHGokDataFormat::VZJHMD5GetRandomStr();
    // The random text signed here is the one sent as "random" below. The two must stay the same,
    // and the signed fields must match the posted ones, or the signature describes another
    // request.
    const std::string sign = VZJHGokDataFormat::signWithFields(
        {text(order.super_user_id), text(order.platform_id), text(order.game_order_sn), text(role->game_id)}, random,
        SVZJHNetworkManager::aggregationSignKey());
    // The goods, the money and the page's order number come from the order, while server, role and
    // game come from the accepted role. The same params later go on to the channel with the order.
    const base::Value params = {{"good_id", text(order.good_id)},
                                {"good_name", text(order.good_name)},
                                {"platform_id", text(role->platform_id)},
                                {"game_id", text(role->game_id)},
                                {"game_order_sn", text(order.game_order_sn)},
                                {"package", base::Bundle::main().bundleIdentifier()},
                                {"super_user_id", text(order.super_user_id)},
                                {"power_value", text(role->power_value)},
                                {"money", text(order.money)},
                                {"service_id", text(role->service_id)},
                                {"service_name", text(role->service_name)},
                                {"role_id", text(role->role_id)},
                                {"role_name", text(role->role_name)},
                                {"remark", text(order.remark)},
                                {"os_type", "2"},
                                {"random", random},
                                {"sign", sign}};
    // A reply that comes after a logout (or another login) belongs to no one here:
    // no pay screen opens and the page hears nothing. A refusal is told once, here.
    const CoreLoginMark login = state_->loginMark();
    SVZJHNetworkManager::PostWithURL(
        libVZJHLightChannel::sharedInstance().orderUrl(), params, login, SVZJHNetworkManager::Refusal::ShownByCaller,
        [weak, order, params, login](const std::optional<base::Value>& reply) {
            if (auto self = weak.lock()) self->handleReply(order, params, login, reply);
        },
        [weak, order, login](const std::optional<std::string>& message) {
            // An order that could not be sent fails as a refused one does, so the page
            // does not wait for it.
            if (auto self = weak.lock()) self->failToPage(order, login, CoreFailure::transportText(message));
        });
}

// The order is taken by value because it receives its superOrderID here; the copy held by the
// request's block stays as it was sent.
void CoreOrder::handleReply(VZJGokPayModel order, const base::Value& params, const CoreLoginMark& login,
                            const std::optional<base::Value>& reply) {
    const base::Value answer = reply.value_or(base::Value());
    if (base::describeKey(answer, "code") != "200") {
        failToPage(order, login, CoreFailure::refusalText(reply));
        return;
    }
    // The order carries its own id from here to its outcome. An accepted order
    // without one cannot be paid nor told apart: it fails as a refused one does.
    order.superOrderID = CoreState::textOf(CoreState::member(answer, "data"), "order_id");
    if (!order.superOrderID) {
        failToPage(order, login, CoreFailure::kServerError);
        return;
    }
    // The answer goes along whole, since pay reads extend_status from it and passes it on to the
    // channel.
    afterHop(login, [order, params, answer, login](CoreOrder& self) { self.pay(order, params, answer, login); });
}

void CoreOrder::failToPage(const VZJGokPayModel& order, const CoreLoginMark& login, const std::string& message) {
    // The order_id stays empty even for an accepted order that lacked one, so the page has to
    // recognise the order by cpOrder. The message shows just before the listener is called.
    afterHop(login, [result = payResultOf("", text(order.game_order_sn)), message](CoreOrder& self) {
        coreMessageOverlay().showError(message);
        if (auto listener = self.state_->listener.lock()) listener->getPayFailCallBack(result);
    });
}

// Runs step on the main queue after the hop, and only if both this object and the login are still
// there. The mark is asked inside the block, because a check before the hop would miss a logout
// during it.
void CoreOrder::afterHop(const CoreLoginMark& login, std::function<void(CoreOrder&)> step) {
    auto weak = weak_from_this();
    hopToMainQueue([weak, login, step = std::move(step)] {
        auto self = weak.lock();
        // The player may have logged out while the step was on its way.
        if (self && !login.ended()) step(*self);
    });
}

void CoreOrder::pay(const VZJGokPayModel& order, const base::Value& params, const base::Value& reply,
                    const CoreLoginMark& login) {
    const std::string orderId = text(order.superOrderID);
    const std::string extendStatus = base::describeKey(CoreState::member(reply, "data"), "extend_status");
    // Anything but "1", a missing extend_status included, goes to the channel; only "1" opens the
    // core's own pay sheet.
    if (extendStatus != "1") {
        const std::optional<VZJSuperRoleModel>& role = state_->roleModel;
        VZJHChannelOrderInfo info;
        info.goodID = text(order.good_id);
        info.payMoney = text(order.money);
        info.goodName = text(order.good_name);
        // The channel gets the order_id of the reply under gameOrderSn. The page's own
        // game_order_sn reaches it only inside params, so the two must not be mixed up when
        // outcomes are matched.
        info.gameOrderSn = orderId;
        info.serviceId = text(order.service_id);
        info.serviceName = text(order.service_name);
        // The channel's roleId is the superrole_id, not the page-side role_id that the request
        // carried. The role is read again from the state after the hop, hence the test for its
        // absence.
        info.roleId = role ? text(role->superrole_id) : "";
        info.roleName = text(order.role_name);
        info.powerValue = role ? text(role->power_value) : "";
        info.remark = text(order.remark);
        info.params = params;
        info.responseObject = reply;
        // The login goes with the order so that its outcome can later be matched to the login it
        // was placed under.
        info.login = login;
        libVZJHLightChannel::sharedInstance().vzjhChannel_superOrder(info);
        return;
    }
    // The sheet answers for this order alone, whatever orders come after it.
    const base::Value result = payResultOf(orderId, text(order.game_order_sn));
    auto sheet = VZJHPayView::create();
    sheet->binGoodname(text(order.good_name), text(order.money), orderId);
    sheet->setLogin(login);
    auto weak = weak_from_this();
    // The status "1" means paid; every other text is reported as not paid. The result is captured
    // by value, with both order numbers fixed before the sheet shows.
    sheet->setPayBlock([weak, result, login](const std::string& status) {
        auto self = weak.lock();
        if (!self) return;
        if (status == "1") self->reportPaid(result, login);
        else self->reportNotPaid(result, login);
    });
    sheet->show();
    // The end of the login takes the sheet and its questions with it.
    std::weak_ptr<VZJHPayView> weakSheet = sheet;
    // The closing block holds the sheet weakly, so it does nothing for a sheet that is already
    // gone.
    state_->closeAtLoginEnd(sheet, [weakSheet] {
        if (auto shown = weakSheet.lock()) shown->dissmiss();
    });
}

// An order number missing from the channel's outcome becomes an empty text, so the page still
// finds both keys.
base::Value CoreOrder::channelPayResult(const base::Value& outcome) {
    return payResultOf(base::Json::text(base::find(outcome, "order_id")).value_or(""),
                       base::Json::text(base::find(outcome, "cpOrder")).value_or(""));
}

// The channel adapter hands on only the outcomes of orders whose login is the
// current one, so they belong to the current login.
void CoreOrder::paySucceeded(const base::Value& outcome) {
    reportPaid(channelPayResult(outcome), state_->loginMark());
}

void CoreOrder::payFailed(const base::Value& outcome) { reportNotPaid(channelPayResult(outcome), state_->loginMark()); }

// The listener hears of the payment first and the props notification follows in the same turn. The
// notification does not depend on the listener: it is posted even when none is left.
void CoreOrder::reportPaid(const base::Value& result, const CoreLoginMark& login) {
    std::weak_ptr<CoreState> weakState = state_;
    hopToMainQueue([weakState, result, login] {
        auto state = weakState.lock();
        if (!state || login.ended()) return;
        if (auto listener = state->listener.lock()) listener->getPaySuccessCallBack(result);
        if (state->props) state->props->postOrderNotification();
    });
}

void CoreOrder::reportNotPaid(const base::Value& result, const CoreLoginMark& login) {
    std::weak_ptr<CoreState> weakState = state_;
    // The extra turn of the main queue comes before the hop, so the page hears nothing until the
    // block that reported the failure has returned. The chooser's fail action can therefore close
    // its window first.
    base::Dispatch::main().async([weakState, result, login] {
        hopToMainQueue([weakState, result, login] {
            auto state = weakState.lock();
            if (!state || login.ended()) return;
            if (auto listener = state->listener.lock()) listener->getPayFailCallBack(result);
        });
    });
}

// Shows the test chooser in a window of its own, one level above the status bar, so it lies over
// the page. The success button sends the order on; the other two buttons report it as not paid
// without any request.
void CoreOrder::testLogic(const std::string& orderJson) {
    auto window = std::make_shared<ui::Window>(ui::Screen::bounds());
    window->setBackgroundColor(ui::Color::white());
    window->setRootViewController(std::make_shared<ui::ViewController>());
    window->setWindowLevel(ui::Window::kLevelStatusBar + 1);
    window->makeKeyAndVisible();
    // The state holds the window strongly, while the blocks below hold it weakly; without this
    // line nothing here would keep it once the method returns.
    state_->keyWindow = window;
    // The chooser belongs to the login it opened under: its end closes it unanswered.
    std::weak_ptr<ui::Window> closing = window;
    state_->closeAtLoginEnd(window, [weak = weak_from_this(), closing] {
        if (auto self = weak.lock()) self->closeTestWindow(closing.lock());
    });

    // The JSON is parsed again only for its game_order_sn. No request has been sent at this point,
    // so the failure result has an empty order_id.
    const VZJGokPayModel order = VZJGokPayModel::fromJsonText(orderJson).value_or(VZJGokPayModel());
    const base::Value failure = payResultOf("", text(order.game_order_sn));
    // The mark is taken while the chooser opens, so a failure chosen later counts for this login
    // and is dropped if that login has ended.
    const CoreLoginMark login = state_->loginMark();
    auto weak = weak_from_this();
    std::weak_ptr<ui::Window> weakWindow = window;
    auto alert = ui::AlertController::alertControllerWithTitle(kTestChooserTitle, std::nullopt);
    using Style = ui::AlertAction::Style;
    alert->addAction(ui::AlertAction::actionWithTitle(kTestPaySuccess, Style::Default,
                                                      [weak, weakWindow, orderJson](ui::AlertAction&) {
                                                          auto self = weak.lock();
                                                          if (!self) return;
                                                          // The pass mark must be set before the order is sent
                                                          // again; otherwise vzjh_superOrder would take the
                                                          // test branch and open another chooser.
                                                          self->state_->isTestSuccess = true;
                                                          self->vzjh_superOrder(orderJson);
                                                          self->closeTestWindow(weakWindow.lock());
                                                      }));
    // The fail and the cancel button share this block, so the page cannot tell them apart.
    auto fail = [weak, weakWindow, failure, login](ui::AlertAction&) {
        auto self = weak.lock();
        if (!self) return;
        self->reportNotPaid(failure, login);
        self->closeTestWindow(weakWindow.lock());
    };
    alert->addAction(ui::AlertAction::actionWithTitle(kTestPayFail, Style::Default, fail));
    alert->addAction(ui::AlertAction::actionWithTitle(kTestCancel, Style::Cancel, fail));
    window->rootViewController()->presentViewController(alert, true);
}

void CoreOrder::closeTestWindow(const std::shared_ptr<ui::Window>& window) {
    // A window that is already gone comes in as null from the weak pointers, and there is nothing
    // left to close.
    if (!window) return;
    if (auto root = window->rootViewController()) root->removeFromParentViewController();
    window->setRootViewController(nullptr);
    window->setHidden(true);
    window->resignKeyWindow();
    // A second chooser opened meanwhile keeps its own window.
    if (state_->keyWindow == window) state_->keyWindow.reset();
}
