#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Cancellable.h"
#include "platform/web/Engine.h"

typedef struct _GCancellable GCancellable;
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebView WebKitWebView;

namespace web {

// The real engine: one WebKitGTK web view per engine, used on the main thread.
// Built into the host library (platformhost), never into `platform`.
//
// Script messages and their sender. WebKitGTK does not say which frame posted a
// message, so the page never talks to the native handlers directly: they exist only
// in an isolated script world that page scripts cannot reach. Every frame gets two
// document-start scripts. In the page's world, window.webkit.messageHandlers.NAME
// .postMessage(body) (for each exposed NAME) dispatches a DOM event on the frame's
// own document. In the isolated world, a listener on that document receives the
// event, adds what the engine itself knows of that frame — whether it is the top
// frame (window === window.top) and its origin (self.origin) as seen from the
// isolated world, where page scripts cannot redefine them — and posts it to the
// native handler. A frame can only dispatch events on its own document, so a
// message carries the frame info of the frame whose scripts posted it; a page can
// choose what it says, never where it says it from.
//
// The widget is placed by the host (host::PagePlacer) at the web view's screen
// frame; while it shows there, drawsInNativeWidget() is true and the painted views
// leave a hole over it.
class WebKitEngine final : public Engine {
public:
    WebKitEngine();
    ~WebKitEngine() override;
    WebKitEngine(const WebKitEngine&) = delete;
    WebKitEngine& operator=(const WebKitEngine&) = delete;

    // Engine.
    void loadRequest(const net::Request& request) override;
    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void reload() override;
    void stopLoading() override;
    bool canGoBack() const override;
    void goBack() override;
    std::string currentUrl() const override;
    bool isLoading() const override;
    void evaluateJavaScript(const std::string& script, EvaluationCompletion completion) override;
    void addScriptMessageName(const std::string& name) override;
    void removeScriptMessageName(const std::string& name) override;
    void setScreenFrame(double x, double y, double width, double height, bool visible) override;
    void setScrollEnabled(bool enabled) override { scrollEnabled_ = enabled; }
    void setBackgroundColor(ui::Color color) override;
    bool hasTransparentBackground() const;
    // What the widget shows where the page has drawn nothing.
    ui::Color backgroundColor() const { return background_; }
    void setPrefersMobileContent(bool prefers) override;
    cairo_surface_t* snapshot() const override { return snapshot_; }
    bool drawsInNativeWidget() const override;

    // The page's widget (owned by the engine; the host puts it into its window).
    GtkWidget* widget() const;
    // Asks WebKit for a fresh image of the visible page; done(true) once snapshot()
    // holds it, done(false) when there is none (the page is not shown, or the engine
    // went away first). done runs on the main loop, never inside this call.
    void takeSnapshot(std::function<void(bool)> done);

    // While one of these lives, every engine answers drawsInNativeWidget() with
    // false, so a paint draws the pages' snapshots (offscreen screenshots).
    class SnapshotPainting {
    public:
        SnapshotPainting();
        ~SnapshotPainting();
        SnapshotPainting(const SnapshotPainting&) = delete;
        SnapshotPainting& operator=(const SnapshotPainting&) = delete;
    };

    // Called after every report to the engine's client (the host repaints then, as
    // the client may have changed the views). One for the process; main thread.
    static void setActivityObserver(std::function<void()> observer);

    // Error codes of script evaluation (domain "JavaScriptError").
    static constexpr int kWebViewInvalidated = 3;
    static constexpr int kJavaScriptExceptionOccurred = 4;
    static constexpr int kJavaScriptResultTypeIsUnsupported = 5;

private:
    struct Signals;
    friend struct Signals;

    // Rebuilds the user scripts for the current message names.
    void installUserScripts();
    // The origin of the main frame's document and the main-frame flag, for panels.
    FrameInfo mainFrameInfo() const;
    void startLoadTimer(double seconds);
    void cancelLoadTimer();
    static void notifyActivity();

    WebKitWebView* webView_ = nullptr;
    WebKitUserContentManager* contentManager_ = nullptr;
    GCancellable* cancellable_ = nullptr;  // cancelled when the engine goes
    std::set<std::string> names_;
    cairo_surface_t* snapshot_ = nullptr;
    base::Cancellable loadTimer_;
    std::optional<double> pendingTimeout_;  // of the app's request, until its load starts
    // Expires with the engine; blocks and WebKit callbacks that outlive it check it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool committed_ = false;  // the current load has committed (its failures are no longer provisional)
    bool failed_ = false;     // the current load reported a failure (no finish then)
    bool timedOut_ = false;   // the current load was stopped by its timeout
    bool tlsFailed_ = false;  // the current load failed on the server's certificate
    bool shown_ = false;      // placed by the host and visible
    ui::Color background_ = ui::Color::white();
    bool scrollEnabled_ = true;
};

}  // namespace web
