/*
 * Connects a web page's engine to the view tree, the app and the delegates. App calls go down to
 * the engine, which is made by the first call that needs one; settings given earlier are kept in
 * the view and handed over then. Engine events come back through the EngineClient overrides and go
 * on to the navigation delegate, the UI delegate or the user-content controller. Views with an
 * engine also sit in a shared main-thread list, which the destructor must leave.
 */
#include "platform/web/WebView.h"

#include "platform/base/Dispatch.h"
#include "platform/base/MainThread.h"
#include "platform/ui/Drawing.h"
#include "platform/web/EngineFactory.h"

namespace web {
namespace {

// The pointers do not own their views: engine() adds a view and the destructor removes it. Both
// come through here, so making an engine, and destroying a view that has one, belong on the main
// thread.
std::vector<WebView*>& madeEngines() {
    BASE_ASSERT_MAIN_THREAD();
    static std::vector<WebView*> views;
    return views;
}

}  // namespace

WebView::WebView(ui::Rect frame, WebViewConfiguration configuration)
    : ui::View(frame), configuration_(std::move(configuration)) {
    // A caller may hand in a null controller; engine(), the destructor and message delivery use it
    // unchecked, so it is filled in here.
    if (!configuration_.userContentController) configuration_.userContentController = std::make_shared<UserContentController>();
    setBackgroundColor(ui::Color::white());
}

WebView::~WebView() {
    if (!engine_) return;
    std::erase(madeEngines(), this);
    configuration_.userContentController->detachEngine(engine_.get());
    // The engine is destroyed with the members, after this body and after the delegate pointers.
    // Clearing its client first keeps it from calling back into a half-destroyed view.
    engine_->setClient(nullptr);
}

Engine& WebView::engine() const {
    if (engine_) return *engine_;
    // The engine takes the settings the view was given before it existed.
    engine_ = EngineFactory::make();
    // Making the engine counts as const, but the client and the list need a non-const view.
    // engine_ is already set, so a nested engine() call returns it instead of making a second one.
    auto* self = const_cast<WebView*>(this);
    engine_->setClient(self);
    engine_->setPrefersMobileContent(configuration_.prefersMobileContent);
    engine_->setBackgroundColor(backgroundColor());
    engine_->setScrollEnabled(scrollEnabled_);
    configuration_.userContentController->attachEngine(engine_.get());
    madeEngines().push_back(self);
    return *engine_;
}

const std::vector<WebView*>& WebView::withEngines() { return madeEngines(); }

void WebView::loadRequest(const net::Request& request) { engine().loadRequest(request); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    engine().loadHTMLString(html, baseUrl);
}

void WebView::reload() {
    // Without an engine there is no page to reload, so none is made just for this.
    if (engine_) engine_->reload();
}

void WebView::stopLoading() {
    if (engine_) engine_->stopLoading();
}

bool WebView::canGoBack() const { return engine_ && engine_->canGoBack(); }

void WebView::goBack() {
    if (engine_) engine_->goBack();
}

std::string WebView::url() const { return engine_ ? engine_->currentUrl() : std::string(); }

bool WebView::isLoading() const { return engine_ && engine_->isLoading(); }

void WebView::evaluateJavaScript(const std::string& script, Engine::EvaluationCompletion completion) {
    std::weak_ptr<View> weak = weak_from_this();
    engine().evaluateJavaScript(script, [weak, completion = std::move(completion)](base::Value result,
                                                                                   std::optional<WebError> error) {
        // The default completion is null, and calling an empty std::function would throw; the
        // result is dropped and nothing is queued.
        if (!completion) return;
        // Completions always arrive from the main queue, never from inside the call.
        base::Dispatch::main().async([completion, result = std::move(result), error = std::move(error)] {
            completion(result, error);
        });
    });
}

void WebView::setScrollEnabled(bool enabled) {
    // Kept even when no engine exists, because engine() reads it when it makes one.
    scrollEnabled_ = enabled;
    if (engine_) engine_->setScrollEnabled(enabled);
}

void WebView::setBackgroundColor(ui::Color color) {
    ui::View::setBackgroundColor(color);
    if (engine_) engine_->setBackgroundColor(color);
}

void WebView::draw(cairo_t* cr) const {
    if (!engine_) return;  // no page yet: the view shows its background only
    const ui::Rect b = bounds();
    if (engine_->drawsInNativeWidget()) {
        if (PaintingUnderPages::depth_ > 0) return;
        // Let the native page widget below show through this view's area.
        cairo_save(cr);
        // CLEAR erases to full transparency whatever the source colour; the surrounding save and
        // restore keep the operator from affecting later drawing.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    if (cairo_surface_t* page = engine_->snapshot()) {
        const double w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
        // Cairo reports size 0 for a surface that is not an image, and the scale below divides by
        // both sizes.
        if (w <= 0 || h <= 0) return;
        cairo_save(cr);
        cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
        cairo_clip(cr);
        cairo_translate(cr, b.x(), b.y());
        // Stretches the snapshot to the bounds, each axis on its own: 800x600 in a 400x300 view
        // scales by 0.5. The translation comes first so that the view's offset is not scaled too.
        cairo_scale(cr, b.width() / w, b.height() / h);
        cairo_set_source_surface(cr, page, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void WebView::engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> decide) {
    if (auto delegate = navigationDelegate_.lock()) {
        // decide moves to the delegate, which then has to answer; nothing here does so afterwards.
        delegate->decidePolicyForNavigationAction(*this, action, std::move(decide));
    } else {
        decide(NavigationActionPolicy::Allow);
    }
}

void WebView::engineDidStartNavigation() {
    if (auto delegate = navigationDelegate_.lock()) delegate->didStartProvisionalNavigation(*this);
}

void WebView::engineDidFinishNavigation() {
    if (auto delegate = navigationDelegate_.lock()) delegate->didFinishNavigation(*this);
}

void WebView::engineDidFailProvisionalNavigation(const WebError& error) {
    if (auto delegate = navigationDelegate_.lock()) delegate->didFailProvisionalNavigation(*this, error);
}

void WebView::engineDidFailNavigation(const WebError& error) {
    if (auto delegate = navigationDelegate_.lock()) delegate->didFailNavigation(*this, error);
}

void WebView::engineDidReceiveScriptMessage(const ScriptMessage& message) {
    configuration_.userContentController->deliver(message);
}

void WebView::engineRunAlert(const std::string& message, const FrameInfo& frame, std::function<void()> done) {
    if (auto delegate = uiDelegate_.lock()) delegate->runJavaScriptAlertPanel(*this, message, frame, std::move(done));
    else done();
}

void WebView::engineRunConfirm(const std::string& message, const FrameInfo& frame, std::function<void(bool)> done) {
    if (auto delegate = uiDelegate_.lock()) delegate->runJavaScriptConfirmPanel(*this, message, frame, std::move(done));
    else done(false);
}

void WebView::engineRunPrompt(const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
                              std::function<void(std::optional<std::string>)> done) {
    if (auto delegate = uiDelegate_.lock()) {
        delegate->runJavaScriptTextInputPanel(*this, prompt, defaultText, frame, std::move(done));
    } else {
        // With no delegate the prompt is answered at once as having no text, which differs from an
        // empty text, so the script is not left waiting.
        done(std::nullopt);
    }
}

}  // namespace web
