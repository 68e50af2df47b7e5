#pragma once

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/web/AllowedOrigins.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/UIDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
namespace web {
class WebView;
}

// The start-up notice: a panel of 400 x 320 design points in landscape, 360 x 360
// in portrait, over a full-window cover that swallows taps, with the notice's title,
// one body and a confirm button that closes it. The body is a text (kind "1"), a
// web page (kind "2") or a text ending in a link (kind "3"); any other kind shows
// no body. It reads the object notice_data of the start-up reply's data; a text
// that is missing or no text shows empty.
//
// The page of kind "2" loads only from an http or https address (any other leaves
// the body empty); addresses opened from the notice (the page's "openurl"
// messages, the link of kind "3") go to the system browser only when they are http
// or https, and a page message counts only when it comes from the page's main
// frame while that frame shows a document of the origin of the page the notice
// loaded (the page may follow a link, a redirect or an advert elsewhere, and that
// document may not open addresses). The panel reports nothing to anyone. A plain
// view laid on the key window; main queue only.
class VZJHInitNoticeView : public ui::View,
                           public ui::TextViewDelegate,
                           public web::ScriptMessageHandler,
                           public web::UIDelegate {
public:
    static constexpr char kMessageName[] = "eventComplete";
    // The link value that marks the link text of kind "3".
    static constexpr char kLinkMark[] = "wenzilianjie://";

    // Builds the subviews laid out for the current orientation.
    VZJHInitNoticeView();

    // Fills the panel from the whole start-up reply: the title, then the body of
    // the notice's kind.
    void binData(const base::Value& reply);
    // Puts the cover and the panel, centred, over the key window (nothing without
    // one).
    void show();
    // Takes no more taps at once; removes the cover, the confirm button and the
    // panel from a later turn of the main queue.
    void dissmiss();

    // A page message: "openurl" opens the link of its data (itself JSON text of an
    // object with "link").
    void didReceiveScriptMessage(web::UserContentController& controller, const web::ScriptMessage& message) override;
    // The page's panels are not shown: an alert is done at once, a confirm answered
    // yes, a prompt answered with no text.
    void runJavaScriptAlertPanel(web::WebView&, const std::string&, const web::FrameInfo&,
                                 std::function<void()> done) override;
    void runJavaScriptConfirmPanel(web::WebView&, const std::string&, const web::FrameInfo&,
                                   std::function<void(bool)> done) override;
    void runJavaScriptTextInputPanel(web::WebView&, const std::string&, const std::string&, const web::FrameInfo&,
                                     std::function<void(std::optional<std::string>)> done) override;
    // Opens url in the system browser when it is http or https; answers yes.
    bool textViewShouldInteractWithURL(ui::TextView& textView, const std::string& url, ui::TextRange range) override;

    // Outlets.
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<web::WebView>& wkWebView() const { return wkWebView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::TextView>& keyTextView() const { return keyTextView_; }
    const std::string& contentStr() const { return contentStr_; }
    const std::string& contentUrl() const { return contentUrl_; }

private:
    // Makes the panel the handler and delegate of its views (once it is owned).
    void attach();
    void bindLinkText(const std::string& urlJson);
    // A tap at point (keyTextView's bounds): opens the link when the text there
    // carries it.
    void keyTextTapped(ui::Point point);
    // Hands url to the system browser when it is http or https.
    static void openWebLink(const std::string& url);

    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> backBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<web::WebView> wkWebView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::TextView> keyTextView_;
    std::string contentStr_;
    std::string contentUrl_;
    // The origin of the page of kind "2" the panel loaded; none before it loads one.
    web::AllowedOrigins pageOrigin_;
    bool attached_ = false;
};
