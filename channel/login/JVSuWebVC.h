#pragma once

#include <memory>
#include <string>

#include "channel/base/JVBaseVC.h"
#include "platform/web/LegacyWebViewDelegate.h"

namespace ui {
class Button;
}
namespace web {
class LegacyWebView;
}

// A full web page screen in a navigation controller: the agreements of the login
// window and the account centre's web pages. Storyboard "JVSuTabBarVC", identifier
// "JVSuWebVC"; main queue.
class JVSuWebVC : public JVBaseVC, public web::LegacyWebViewDelegate {
public:
    static constexpr char kBoxLinkMark[] = "qelbix://rw";

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Back one page; with no history pops this screen (isShowSuperVc) or dismisses
    // the navigation controller.
    void goBack();
    // Opens url with the system when it is an address the SDK may open.
    void goToSafari();

    // A link to the box app is refused and the box address opened instead.
    bool shouldStartLoadWithRequest(web::LegacyWebView& view, const net::Request& request,
                                    web::NavigationType type) override;
    void webViewDidStartLoad(web::LegacyWebView& view) override;
    void didFailLoadWithError(web::LegacyWebView& view, const web::WebError& error) override;

    // Made on first use.
    std::shared_ptr<ui::Button> backBtn();
    std::shared_ptr<ui::Button> moreBtn();

    std::shared_ptr<web::LegacyWebView> webView;
    std::string name;
    std::string url;
    bool isShowSuperVc = false;
    bool isShowMore = false;

private:
    std::shared_ptr<ui::Button> barButton(const char* image, void (JVSuWebVC::*action)());

    std::shared_ptr<ui::Button> backBtn_;
    std::shared_ptr<ui::Button> moreBtn_;
};
