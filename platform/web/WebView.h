#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/web/Engine.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/UIDelegate.h"
#include "platform/web/WebViewConfiguration.h"

namespace web {

// A view that shows a web page: loads requests and HTML, evaluates scripts,
// receives the page's script messages through its configuration's user-content
// controller, and asks its navigation and UI delegates (held weakly) about
// navigations and script panels. The page itself is rendered by the view's
// engine (EngineFactory): headless in tests, a native widget in the host.
class WebView : public ui::View, private EngineClient {
public:
    WebView(ui::Rect frame, WebViewConfiguration configuration);
    ~WebView() override;

    const WebViewConfiguration& configuration() const { return configuration_; }
    void setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate) { navigationDelegate_ = std::move(delegate); }
    void setUIDelegate(std::weak_ptr<UIDelegate> delegate) { uiDelegate_ = std::move(delegate); }

    void loadRequest(const net::Request& request);
    void loadHTMLString(const std::string& html, const std::string& baseUrl);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    void goBack();
    std::string url() const;
    bool isLoading() const;
    // The completion runs on the main queue with the script's result or an error.
    void evaluateJavaScript(const std::string& script, Engine::EvaluationCompletion completion = nullptr);

    // The page's own scrolling, and whether it adjusts to safe-area insets (no
    // effect here: the view is placed where its frame says).
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool adjustsContentInsets() const { return adjustsContentInsets_; }
    void setAdjustsContentInsets(bool adjusts) { adjustsContentInsets_ = adjusts; }
    void setBackgroundColor(ui::Color color) override;

    // The view makes its engine when it is first needed (a load, a script, or a
    // caller asking for it), not when it is made: a web view that never shows a page
    // (a panel's hidden page area) costs no page of the engine. madeEngine() is the
    // engine if there is one yet.
    Engine& engine() const;
    Engine* madeEngine() const { return engine_.get(); }
    // The web views that have made their engine, in the order they made it: the
    // only views whose pages the host places (host::PagePlacer). Main thread.
    static const std::vector<WebView*>& withEngines();

    // Draws the page's snapshot, or leaves a transparent hole where a native widget
    // shows the page.
    void draw(cairo_t* cr) const override;

    // While one of these lives, a web view whose page shows in a native widget draws
    // nothing, not even its hole: the host paints the views behind the pages so, for
    // pages with a transparent background. Main thread.
    class PaintingUnderPages {
    public:
        PaintingUnderPages() { ++depth_; }
        ~PaintingUnderPages() { --depth_; }
        PaintingUnderPages(const PaintingUnderPages&) = delete;
        PaintingUnderPages& operator=(const PaintingUnderPages&) = delete;
    private:
        friend class WebView;
        static inline int depth_ = 0;
    };

private:
    void engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> decide) override;
    void engineDidStartNavigation() override;
    void engineDidFinishNavigation() override;
    void engineDidFailProvisionalNavigation(const WebError& error) override;
    void engineDidFailNavigation(const WebError& error) override;
    void engineDidReceiveScriptMessage(const ScriptMessage& message) override;
    void engineRunAlert(const std::string& message, const FrameInfo& frame, std::function<void()> done) override;
    void engineRunConfirm(const std::string& message, const FrameInfo& frame, std::function<void(bool)> done) override;
    void engineRunPrompt(const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
                         std::function<void(std::optional<std::string>)> done) override;

    WebViewConfiguration configuration_;
    mutable std::unique_ptr<Engine> engine_;
    std::weak_ptr<NavigationDelegate> navigationDelegate_;
    std::weak_ptr<UIDelegate> uiDelegate_;
    bool scrollEnabled_ = true;
    bool adjustsContentInsets_ = true;
};

}  // namespace web
