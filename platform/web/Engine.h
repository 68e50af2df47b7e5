#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/web/WebTypes.h"

namespace web {

// What an engine reports back to the web view that owns it. Every call arrives on
// the main thread.
class EngineClient {
public:
    virtual ~EngineClient() = default;
    virtual void engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> decide) = 0;
    virtual void engineDidStartNavigation() = 0;
    virtual void engineDidFinishNavigation() = 0;
    virtual void engineDidFailProvisionalNavigation(const WebError& error) = 0;
    virtual void engineDidFailNavigation(const WebError& error) = 0;
    virtual void engineDidReceiveScriptMessage(const ScriptMessage& message) = 0;
    virtual void engineRunAlert(const std::string& message, const FrameInfo& frame, std::function<void()> done) = 0;
    virtual void engineRunConfirm(const std::string& message, const FrameInfo& frame, std::function<void(bool)> done) = 0;
    virtual void engineRunPrompt(const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
                                 std::function<void(std::optional<std::string>)> done) = 0;
};

// The web engine behind one web view: the seam between the view and what renders
// pages. ScriptedEngine stands in for tests; WebKitEngine is the real one in the
// host. An engine reports to its client until the client detaches (the web view's
// destructor), and never after.
class Engine {
public:
    using EvaluationCompletion = std::function<void(base::Value result, std::optional<WebError> error)>;

    virtual ~Engine() = default;

    void setClient(EngineClient* client) { client_ = client; }
    EngineClient* client() const { return client_; }

    virtual void loadRequest(const net::Request& request) = 0;
    virtual void loadHTMLString(const std::string& html, const std::string& baseUrl) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual std::string currentUrl() const = 0;
    virtual bool isLoading() const = 0;
    virtual void evaluateJavaScript(const std::string& script, EvaluationCompletion completion) = 0;
    // Script message names the page may post to (window.webkit.messageHandlers.NAME).
    virtual void addScriptMessageName(const std::string& name) = 0;
    virtual void removeScriptMessageName(const std::string& name) = 0;

    // Where the view sits on screen, in screen points, and whether it shows; the host
    // engine places its native widget there.
    virtual void setScreenFrame(double x, double y, double width, double height, bool visible) = 0;
    virtual void setScrollEnabled(bool) {}
    // Ask pages for the content they give phones.
    virtual void setPrefersMobileContent(bool) {}
    // The colour the web view paints where its page has drawn nothing (before its
    // first frame); a clear one makes the page's own background transparent.
    virtual void setBackgroundColor(ui::Color) {}
    // The last rendered image of the page, for screenshots (nullptr when none);
    // owned by the engine.
    virtual cairo_surface_t* snapshot() const { return nullptr; }
    // True when a native widget shows the page under the painted views; the painter
    // then leaves the view's area transparent instead of drawing a snapshot.
    virtual bool drawsInNativeWidget() const { return false; }

private:
    EngineClient* client_ = nullptr;
};

}  // namespace web
