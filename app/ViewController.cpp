#include "app/ViewController.h"

#include <string_view>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/web/AllowedOrigins.h"
#include "platform/web/ScriptString.h"
#include "platform/web/UserContentController.h"
#include "platform/web/WebView.h"

namespace {

constexpr char kGamePageSetting[] = "gamePageURL";
constexpr char kAllowedOriginsSetting[] = "allowedPageOrigins";

// The origins of the pages that may talk with the core: the allowedPageOrigins
// setting, else the game page's own. Messages from the page and calls into it are
// held to the same list.
web::AllowedOrigins allowedOrigins() {
    std::vector<std::string> listed;
    if (std::optional<base::Value> list = base::Settings::value(kAllowedOriginsSetting); list && list->is_array()) {
        for (const base::Value& entry : *list) {
            if (entry.is_string()) listed.push_back(entry.get<std::string>());
        }
    }
    web::AllowedOrigins allowed(listed);
    if (!allowed.empty()) return allowed;
    return web::AllowedOrigins(std::vector<std::string>{base::Settings::stringOr(kGamePageSetting, "")});
}

// Whether the page at this address (or of this origin) may talk with the core.
bool isAllowedOrigin(std::string_view address) { return allowedOrigins().allows(address); }

// The script that hands json to the page's CallbackFromIOS. WebKit runs a script in
// whatever document is committed when it gets to it, which may be a page of another
// origin that the game page navigated to after the call was queued; so the script
// itself compares the running document's location.origin (which no page can
// redefine) with each allowed origin before it calls. The origins and the JSON are
// escaped string literals: no setting or text can change what the script does.
std::string pageCallScript(const std::string& json) {
    std::string guard;
    const web::AllowedOrigins allowed = allowedOrigins();
    for (const std::string& origin : allowed.origins()) {
        if (!guard.empty()) guard += " || ";
        guard += "location.origin === '" + web::escapeForSingleQuotes(origin) + "'";
    }
    if (guard.empty()) guard = "false";
    return "(" + guard + ") && CallbackFromIOS('" + web::escapeForSingleQuotes(json) + "')";
}

// Required role fields: neither empty nor "(null)" (a JSON null, "<null>", passes).
bool isGiven(const std::string& text) { return !text.empty() && text != "(null)"; }

}  // namespace

void ViewController::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::black());
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    core_->vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate>(self));

    web::WebViewConfiguration configuration;
    configuration.userContentController = std::make_shared<web::UserContentController>();
    configuration.userContentController->addScriptMessageHandler(std::weak_ptr<web::ScriptMessageHandler>(self),
                                                                 kMessageName);
    configuration.prefersMobileContent = true;
    wkWebView_ = std::make_shared<web::WebView>(ui::Screen::bounds(), configuration);
    view()->addSubview(wkWebView_);
    wkWebView_->setAdjustsContentInsets(false);
    wkWebView_->setBackgroundColor(ui::Color::clear());
    wkWebView_->setUIDelegate(std::weak_ptr<web::UIDelegate>(self));
    wkWebView_->setNavigationDelegate(std::weak_ptr<web::NavigationDelegate>(self));
    wkWebView_->setScrollEnabled(false);
    loadGamePage();

    activityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
    view()->addSubview(activityIndicator_);
    activityIndicator_->setFrame({100, 100, 100, 100});
    const ui::Rect bounds = view()->bounds();
    activityIndicator_->setCenter({bounds.midX(), bounds.midY()});
    activityIndicator_->setColor(ui::Color::black());
    activityIndicator_->startAnimating();
}

void ViewController::viewWillLayoutSubviews() {
    if (wkWebView_) wkWebView_->setFrame(safeAreaLayoutGuideFrame());
}

void ViewController::loadGamePage() {
    std::optional<std::string> address = base::Settings::string(kGamePageSetting);
    if (!address) {
        base::log("ViewController: the gamePageURL setting is missing; no game page to load");
        return;
    }
    net::Request request;
    request.url = *address;
    wkWebView_->loadRequest(request);
}

void ViewController::stopSpinner() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
}

void ViewController::didFinishNavigation(web::WebView&) {
    stopSpinner();
    pageRetry_.reset();
    pendingReload_.cancel();
}

void ViewController::didFailProvisionalNavigation(web::WebView&, const web::WebError& error) {
    // Offline, the page is loaded again without limit: the first time at once, then
    // after a growing pause, so that a refusing server causes no busy loop.
    const double pause = pageRetry_.nextDelay();
    base::logf("ViewController: the game page failed to load (%d %@); loading it again in %@ s", error.code,
               error.description, pause);
    activityIndicator_->startAnimating();
    if (pause == 0) {
        loadGamePage();
        return;
    }
    auto weak = std::weak_ptr<ui::ViewController>(shared_from_this());
    pendingReload_ = base::Dispatch::main().after(pause, [weak] {
        if (auto self = std::static_pointer_cast<ViewController>(weak.lock())) self->loadGamePage();
    });
}

void ViewController::runJavaScriptAlertPanel(web::WebView&, const std::string&, const web::FrameInfo&,
                                             std::function<void()> done) {
    done();
}

void ViewController::runJavaScriptConfirmPanel(web::WebView&, const std::string& message, const web::FrameInfo&,
                                               std::function<void(bool)> done) {
    stopSpinner();
    auto alert = ui::AlertController::alertControllerWithTitle("提示", message);
    alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertAction::Style::Cancel,
                                                      [done](ui::AlertAction&) { done(false); }));
    alert->addAction(ui::AlertAction::actionWithTitle("确认", ui::AlertAction::Style::Default,
                                                      [done](ui::AlertAction&) { done(true); }));
    presentViewController(alert, true);
}

void ViewController::runJavaScriptTextInputPanel(web::WebView&, const std::string& prompt,
                                                 const std::string& defaultText, const web::FrameInfo&,
                                                 std::function<void(std::optional<std::string>)> done) {
    auto alert = ui::AlertController::alertControllerWithTitle(prompt, "");
    alert->addTextField([&defaultText](ui::TextField& field) { field.setText(defaultText); });
    std::weak_ptr<ui::AlertController> weakAlert = alert;
    alert->addAction(ui::AlertAction::actionWithTitle("完成", ui::AlertAction::Style::Default,
                                                      [weakAlert, done](ui::AlertAction&) {
                                                          auto shown = weakAlert.lock();
                                                          done(shown && !shown->textFields().empty()
                                                                   ? shown->textFields().front()->text()
                                                                   : std::string());
                                                      }));
    presentViewController(alert, true);
}

void ViewController::didReceiveScriptMessage(web::UserContentController&, const web::ScriptMessage& message) {
    stopSpinner();
    if (message.name != kMessageName) return;
    if (!isAllowedOrigin(message.frameInfo.securityOrigin)) {
        base::logf("ViewController: dropped a page message from the origin \"%@\"", message.frameInfo.securityOrigin);
        return;
    }
    // The page posts its messages as JSON texts; anything else is dropped before any
    // work is spent on it.
    if (!message.body.is_string()) {
        base::log("ViewController: dropped a page message whose body is not a text");
        return;
    }
    const std::optional<base::Value> json = base::Json::parseLenient(message.body.get_ref<const std::string&>());
    if (!json) {
        base::log("ViewController: dropped a page message that is not readable JSON");
        return;
    }
    const std::string action = base::describeKey(*json, "action");
    const base::Value* dataValue = base::find(*json, "data");
    const base::Value data = dataValue && dataValue->is_object() ? *dataValue : base::Value::object();

    AggregationCore& core = *core_;
    if (action == "pay") sendOrder(data);
    else if (action == "login") core.vzjh_lightLoginStart();
    else if (action == "uploadGameRoleInfo") sendRole(data);
    else if (action == "logout") core.vzjh_logout();
    else if (action == "openStore") core.vzjh_openGmShop();
    else if (action == "openResourseStore") core.vzjh_openResourceStore();
    else if (action == "onOpenSuperDiscount") core.vzjh_openSuperDiscount();
}

void ViewController::sendOrder(const base::Value& data) {
    auto text = [&data](const char* key) { return base::describeKey(data, key); };
    base::Value order = base::Value::object();
    order["good_id"] = text("good_id");
    order["good_name"] = text("good_name");
    order["game_order_sn"] = text("game_order_sn");
    order["role_level"] = text("role_level");
    if (super_user_id_) order["super_user_id"] = *super_user_id_;
    order["money"] = text("money");
    order["service_id"] = text("service_id");
    order["service_name"] = text("service_name");
    order["role_id"] = text("role_id");
    order["role_name"] = text("role_name");
    order["remark"] = text("remark");
    base::Dispatch::main().async(
        [core = core_, json = base::Json::writePretty(order)] { core->vzjh_superOrder(json); });
}

void ViewController::sendRole(const base::Value& data) {
    auto text = [&data](const char* key) { return base::describeKey(data, key); };
    for (const char* required : {"role_id", "service_id", "service_name", "role_name"}) {
        if (!isGiven(text(required))) return;
    }
    std::string level = text("role_level");
    if (!isGiven(level)) level = "1";
    base::Value role = base::Value::object();
    if (super_user_id_) role["super_user_id"] = *super_user_id_;
    role["service_id"] = text("service_id");
    role["service_name"] = text("service_name");
    role["role_id"] = text("role_id");
    role["role_name"] = text("role_name");
    role["role_level"] = level;
    role["power_value"] = text("power_value");
    role["describe"] = "";
    role["money"] = "金币";
    role["experience"] = "";
    core_->vzjh_superRoleUpdate(base::Json::writePretty(role));
}

void ViewController::vzjh_LightGetChannelLoginCallBack(const base::Value& result) {
    super_user_id_ = base::describeKey(result, "super_user_id");
    serviceToken_ = base::describeKey(result, "token");
    callJS({{"action", "loginNotify"}, {"data", {{"super_user_id", *super_user_id_}, {"token", *serviceToken_}}}});
}

void ViewController::getUpdateRoleCallBack(const base::Value&) {
    callJS({{"action", "uploadGameRoleInfo"}, {"data", ""}});
}

void ViewController::canEnterListenCallBack(const std::string&) {}

void ViewController::getPaySuccessCallBack(const base::Value& result) { payNotify("1", result); }

void ViewController::getPayFailCallBack(const base::Value& result) { payNotify("2", result); }

void ViewController::payNotify(const char* status, const base::Value& result) {
    // order_id and channel_order both carry the aggregation order id.
    const std::string orderId = base::describeKey(result, "order_id");
    callJS({{"action", "payNotify"},
            {"data",
             {{"status", status},
              {"order_id", orderId},
              {"channel_order", orderId},
              {"cp_order", base::describeKey(result, "cpOrder")}}}});
}

void ViewController::logOutCallBack(const std::string&) {
    callJS({{"action", "clientlogout"}, {"data", ""}});
    // The reload starts now; the queued page call runs in a later turn.
    loadGamePage();
    activityIndicator_->startAnimating();
}

void ViewController::rechargeCallBack(const std::string&) { callJS({{"action", "goPay"}}); }

void ViewController::callJS(const base::Value& dic) {
    const std::string json = base::Json::writeCompact(dic);
    const std::string action = base::describeKey(dic, "action");
    auto weak = std::weak_ptr<ui::ViewController>(shared_from_this());
    base::Dispatch::main().async([weak, json, action] {
        auto self = std::static_pointer_cast<ViewController>(weak.lock());
        if (!self || !self->wkWebView_) return;
        // The page may have navigated away since the call was queued: a page of
        // another origin never receives the callback (a login token among others).
        // Checked here, where a refusal can be logged (only the action goes to the
        // log), and again by the script in the document that runs it.
        const std::string address = self->wkWebView_->url();
        if (!isAllowedOrigin(address)) {
            base::logf("ViewController: dropped the page call \"%@\" for the origin \"%@\"", action,
                       web::AllowedOrigins::originOf(address).value_or("none"));
            return;
        }
        self->wkWebView_->evaluateJavaScript(pageCallScript(json),
                                             [](base::Value result, std::optional<web::WebError> error) {
                                                 if (error) base::logf("CallbackFromIOS failed: %@", error->description);
                                                 else base::logf("CallbackFromIOS returned %@", result);
                                             });
    });
}
