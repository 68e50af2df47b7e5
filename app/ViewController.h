#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/AggregationCore.h"
#include "core/ZOVCoreEntityDelegate.h"
#include "platform/base/Cancellable.h"
#include "platform/base/RetryBackoff.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/UIDelegate.h"

namespace ui {
class ActivityIndicatorView;
}
namespace web {
class WebView;
}

// The game's one screen: a web view that shows the game page over the safe area,
// and the page bridge. Messages the page posts to "eventComplete" (JSON text with
// action and data) become operations of the aggregation core; the core's callbacks
// become calls of the page's CallbackFromIOS. A page that fails to load is requested
// again at once, without limit. Lives for the whole process; main queue only.
class ViewController : public ui::ViewController,
                       public web::NavigationDelegate,
                       public web::UIDelegate,
                       public web::ScriptMessageHandler,
                       public ZOVCoreEntityDelegate {
public:
    static constexpr char kMessageName[] = "eventComplete";

    // core: the aggregation core the page's operations go to.
    explicit ViewController(std::shared_ptr<AggregationCore> core) : core_(std::move(core)) {}

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }

    // Navigation: a finished load stops the spinner; a load that fails before any
    // content arrived starts again.
    void didFinishNavigation(web::WebView& webView) override;
    void didFailProvisionalNavigation(web::WebView& webView, const web::WebError& error) override;

    // Script panels: alerts are answered at once and never shown; confirms and
    // prompts are asked in an alert.
    void runJavaScriptAlertPanel(web::WebView& webView, const std::string& message, const web::FrameInfo& frame,
                                 std::function<void()> done) override;
    void runJavaScriptConfirmPanel(web::WebView& webView, const std::string& message, const web::FrameInfo& frame,
                                   std::function<void(bool)> done) override;
    void runJavaScriptTextInputPanel(web::WebView& webView, const std::string& prompt, const std::string& defaultText,
                                     const web::FrameInfo& frame,
                                     std::function<void(std::optional<std::string>)> done) override;

    // Page to native. Only "eventComplete" messages from a frame whose origin is
    // allowed (the allowedPageOrigins setting, else the game page's own origin)
    // are read.
    void didReceiveScriptMessage(web::UserContentController& controller, const web::ScriptMessage& message) override;

    // Native to page.
    void vzjh_LightGetChannelLoginCallBack(const base::Value& result) override;
    void getUpdateRoleCallBack(const base::Value& reply) override;
    void canEnterListenCallBack(const std::string& answer) override;
    void getPaySuccessCallBack(const base::Value& result) override;
    void getPayFailCallBack(const base::Value& result) override;
    void logOutCallBack(const std::string& message) override;
    void rechargeCallBack(const std::string& message) override;
    // Evaluates CallbackFromIOS('<compact JSON of dic>') in the page, from a block
    // on the main queue. The JSON is escaped for the single-quoted string, so the
    // page's function receives exactly that JSON text. When the block runs, the
    // main frame's current origin must be an allowed one (as for messages);
    // otherwise the call is dropped and its action logged. The script makes the
    // same check in the document that runs it (a page committed after the block
    // ran): it calls CallbackFromIOS only when location.origin is an allowed one.
    void callJS(const base::Value& dic);

    // Outlets.
    const std::shared_ptr<web::WebView>& wkWebView() const { return wkWebView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    // The platform user id and token of the last accepted login; kept across a
    // logout.
    const std::optional<std::string>& super_user_id() const { return super_user_id_; }
    const std::optional<std::string>& serviceToken() const { return serviceToken_; }

private:
    void loadGamePage();
    void stopSpinner();
    // The order for "pay" and the role for "uploadGameRoleInfo", from data.
    void sendOrder(const base::Value& data);
    void sendRole(const base::Value& data);
    void payNotify(const char* status, const base::Value& result);

    std::shared_ptr<AggregationCore> core_;
    std::shared_ptr<web::WebView> wkWebView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::optional<std::string> super_user_id_;
    std::optional<std::string> serviceToken_;
    base::RetryBackoff pageRetry_;  // the pauses between loads of the game page that failed
    base::Cancellable pendingReload_;
};
