/*
 * Runs one WebKitGTK view as an engine: methods start loads, scripts and snapshots, and the GLib
 * handlers in Signals turn WebKit's answers into client calls. Flags kept during a load tell
 * loadFailed which error and which call to report. A page's post travels as a document event into
 * an isolated script world, whose native handler ends in scriptMessage. Work that finishes later
 * either checks a weak copy of alive_ before it uses the engine or does not use the engine at all.
 */
#include "platform/web/WebKitEngine.h"

#include <webkit2/webkit2.h>

#include <cmath>
#include <memory>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/net/Url.h"
#include "platform/net/UrlError.h"

namespace web {
namespace {

// The isolated script world that alone holds the native message handler.
constexpr const char* kWorld = "gamehost";
// The isolated script spells this name out as messageHandlers.gamehostBridge, so the two must
// change together. It is also the detail of the script-message-received signal connected in the
// constructor.
constexpr const char* kBridgeHandler = "gamehostBridge";

// Runs in the isolated world of every frame: forwards the page's posts on this
// frame's document to the native handler, with this frame's place and origin.
constexpr const char* kIsolatedScript = R"JS((function () {
    'use strict';
    var bridge = window.webkit.messageHandlers.gamehostBridge;
    document.addEventListener('gamehost-script-message', function (event) {
        var detail = event.detail;
        if (!detail || typeof detail.name !== 'string') return;
        bridge.postMessage({name: detail.name, isMainFrame: window === window.top, origin: self.origin,
                            body: detail.body});
    }, true);
})();)JS";

// Runs in the page's world of every frame: the message handlers the page sees. It
// keeps its own references, so later changes to the page's globals do not reach it.
constexpr const char* kPageScriptHead = R"JS((function (names) {
    'use strict';
    var doc = document, dispatch = EventTarget.prototype.dispatchEvent, PostEvent = CustomEvent;
    var handlers = {};
    names.forEach(function (name) {
        handlers[name] = Object.freeze({postMessage: function (body) {
            dispatch.call(doc, new PostEvent('gamehost-script-message', {detail: {name: name, body: body}}));
        }});
    });
    Object.defineProperty(window, 'webkit', {value: Object.freeze({messageHandlers: Object.freeze(handlers)}),
                                             configurable: true, writable: true});
}))JS";

// The server's certificate was not trusted (the URL-loading code for it).
constexpr int kServerCertificateUntrusted = -1202;
constexpr int kCancelled = -999;
constexpr int kFileDoesNotExist = -1100;

// A function-local static is made on first use, so an observer can be set however early the
// program does it. The engines share this one observer.
std::function<void()>& activityObserver() {
    static std::function<void()> observer;
    return observer;
}

// Counts the SnapshotPainting objects alive now, for all engines together. It is a plain int, so
// it must be touched from one thread only.
int& snapshotPaintings() {
    static int count = 0;
    return count;
}

// Takes ownership of the text: it is copied, then freed with g_free, which accepts null. A null
// text gives an empty string.
std::string takeString(char* text) {
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

// A script value as a base::Value: texts stay texts, numbers and booleans stay
// themselves, objects and arrays go through JSON; no value for what JSON cannot
// hold (functions, cycles).
std::optional<base::Value> toValue(JSCValue* value) {
    // Undefined and null give a default base::Value, which is not the same as no value: callers
    // pass the first on and treat the second as a body or result they cannot use.
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return base::Value();
    if (jsc_value_is_string(value)) return base::Value(takeString(jsc_value_to_string(value)));
    if (jsc_value_is_boolean(value)) return base::Value(jsc_value_to_boolean(value) != FALSE);
    if (jsc_value_is_number(value)) {
        const double d = jsc_value_to_double(value);
        // NaN and the infinities have no JSON form; they become the default value, much as
        // JSON.stringify writes them as null.
        if (!std::isfinite(d)) return base::Value();
        // Script numbers are doubles, so whole ones are turned back into integers: 3.0 becomes the
        // integer 3, while 2.5 stays a double. The bound lies just under 2^53 (about 9.007e15), up
        // to which a double holds every whole number exactly, and it keeps the cast within
        // int64_t.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return base::Value(static_cast<int64_t>(d));
        return base::Value(d);
    }
    if (jsc_value_is_function(value)) return std::nullopt;
    char* json = jsc_value_to_json(value, 0);
    if (!json) return std::nullopt;
    std::optional<base::Value> parsed = base::Json::parse(json, true);
    g_free(json);
    return parsed;
}

// The property comes back with a reference of its own, which the caller must release with
// g_object_unref.
JSCValue* property(JSCValue* object, const char* name) { return jsc_value_object_get_property(object, name); }

std::string stringProperty(JSCValue* object, const char* name) {
    JSCValue* v = property(object, name);
    // Only a real text counts: a number or object under this name gives an empty string instead of
    // being converted.
    std::string out = jsc_value_is_string(v) ? takeString(jsc_value_to_string(v)) : "";
    g_object_unref(v);
    return out;
}

// "scheme://host[:port]" of an address; "" for an opaque origin (data:, about:blank).
std::string originOf(const char* uri) {
    std::optional<net::Url> url = net::Url::parse(uri ? uri : "");
    return url ? url->origin().value_or("") : "";
}

NavigationType navigationTypeOf(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
            return NavigationType::LinkActivated;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
            return NavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
            return NavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD:
            return NavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
            return NavigationType::FormResubmitted;
        default:
            return NavigationType::Other;
    }
}

net::Request requestOf(WebKitURIRequest* request) {
    net::Request out;
    out.url = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
    if (const char* method = webkit_uri_request_get_http_method(request)) out.method = method;
    // WebKit gives no header list for a request that is not HTTP. Repeated headers stay separate
    // entries, in the order WebKit lists them.
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
        SoupMessageHeadersIter it;
        soup_message_headers_iter_init(&it, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&it, &name, &value)) out.headers.emplace_back(name, value);
    }
    return out;
}

// A load error as the platform's URL-loading codes where one fits.
WebError errorOf(const GError* error) {
    const std::string message = error && error->message ? error->message : "";
    // Prefers WebKit's own message and falls back on the description of the code, so an error
    // without a message still gets a text.
    auto urlError = [&](int code) {
        return WebError{code, "URLError", message.empty() ? net::UrlError::description(code) : message};
    };
    if (!error) return urlError(net::UrlError::kUnknown);
    // A GError code has a meaning only within its domain, and the same number may stand for
    // something else in another, so the domain is compared before the code.
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
            case WEBKIT_NETWORK_ERROR_CANCELLED:
                return urlError(kCancelled);
            case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
                return urlError(net::UrlError::kUnsupportedUrl);
            case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
                return urlError(kFileDoesNotExist);
            default:
                return urlError(net::UrlError::kUnknown);
        }
    }
    if (error->domain == WEBKIT_POLICY_ERROR) {
        if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI) return urlError(net::UrlError::kUnsupportedUrl);
        // Other policy errors have no URL-loading counterpart. They keep WebKit's number under a
        // name of their own, so that it is not read as a URL-loading code.
        return WebError{error->code, "WebPolicyError", message};
    }
    if (error->domain == G_RESOLVER_ERROR) return urlError(net::UrlError::kCannotFindHost);
    if (error->domain == G_TLS_ERROR) return urlError(net::UrlError::kSecureConnectionFailed);
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
            case G_IO_ERROR_TIMED_OUT:
                return urlError(net::UrlError::kTimedOut);
            case G_IO_ERROR_CONNECTION_REFUSED:
            case G_IO_ERROR_HOST_UNREACHABLE:
                return urlError(net::UrlError::kCannotConnectToHost);
            case G_IO_ERROR_NETWORK_UNREACHABLE:
                return urlError(net::UrlError::kNotConnectedToInternet);
            case G_IO_ERROR_HOST_NOT_FOUND:
                return urlError(net::UrlError::kCannotFindHost);
            case G_IO_ERROR_BROKEN_PIPE:
                return urlError(net::UrlError::kNetworkConnectionLost);
            case G_IO_ERROR_CANCELLED:
                return urlError(kCancelled);
            default:
                return urlError(net::UrlError::kUnknown);
        }
    }
    return urlError(net::UrlError::kUnknown);
}

// Keeps a WebKit policy decision until the app decides. A decision dropped without
// an answer is ignored: nothing navigates that nobody allowed.
class PendingPolicy {
public:
    // The reference keeps the decision usable after the signal handler has returned, as the app
    // may answer much later. The destructor gives it back.
    explicit PendingPolicy(WebKitPolicyDecision* decision)
        : decision_(WEBKIT_POLICY_DECISION(g_object_ref(decision))) {}
    ~PendingPolicy() {
        if (!decided_) webkit_policy_decision_ignore(decision_);
        g_object_unref(decision_);
    }
    PendingPolicy(const PendingPolicy&) = delete;
    PendingPolicy& operator=(const PendingPolicy&) = delete;

    void decide(NavigationActionPolicy policy) {
        // The first answer stands: after Cancel, a later Allow does nothing, and the destructor
        // sees decided_ and does not answer again.
        if (decided_) return;
        decided_ = true;
        if (policy == NavigationActionPolicy::Allow) {
            webkit_policy_decision_use(decision_);
        } else {
            webkit_policy_decision_ignore(decision_);
        }
    }

private:
    WebKitPolicyDecision* decision_;
    bool decided_ = false;
};

// Keeps a page's script panel open until the app answers; one dropped without an
// answer is closed with the default answer (the page must not hang).
class PendingDialog {
public:
    explicit PendingDialog(WebKitScriptDialog* dialog) : dialog_(webkit_script_dialog_ref(dialog)) {}
    ~PendingDialog() {
        close();
        webkit_script_dialog_unref(dialog_);
    }
    PendingDialog(const PendingDialog&) = delete;
    PendingDialog& operator=(const PendingDialog&) = delete;

    // Null once the panel is closed, which tells a late answer that there is nothing left to set.
    WebKitScriptDialog* dialog() const { return closed_ ? nullptr : dialog_; }
    void close() {
        if (closed_) return;
        // Set before the call, so WebKit is told to close once only, whether the app's answer or
        // the destructor gets here first.
        closed_ = true;
        webkit_script_dialog_close(dialog_);
    }

private:
    WebKitScriptDialog* dialog_;
    bool closed_ = false;
};

// Carries a completion through WebKit's untyped data pointer; evaluated takes it over and deletes
// it. It holds no engine, as the answer may come after the engine is gone.
struct Evaluation {
    Engine::EvaluationCompletion completion;
};

// Carries a snapshot's caller through WebKit's untyped data pointer. engine may be used only while
// alive has not expired; done is called in either case.
struct SnapshotRequest {
    std::weak_ptr<int> alive;
    WebKitEngine* engine;
    std::function<void(bool)> done;
};

// WebKit's snapshot as an image surface, which is what the painter scales.
cairo_surface_t* imageSurfaceOf(cairo_surface_t* surface) {
    // Either way the caller gets a reference of its own to destroy: a further one to the same
    // surface here, or a new image below. The surface passed in remains the caller's to release.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) return cairo_surface_reference(surface);
    // The clip extents give the area the surface covers, whose corner need not be the origin.
    // Extents from (5, 5) to (105, 55) make an image of 100 by 50, and drawing the source at (-5,
    // -5) brings that corner to (0, 0).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_t* probe = cairo_create(surface);
    cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
    cairo_destroy(probe);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface, -x1, -y1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

}  // namespace

// The GLib signal handlers; each reports to the engine's client on the main thread.
struct WebKitEngine::Signals {
    // A load runs from started through committed, when the page begins to arrive, to finished.
    // WebKit sends finished after a failure too, so failed_ keeps a failed load from being
    // reported as a finished one. committed_ later decides which of the two failure calls the
    // client gets.
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitEngine*>(data);
        switch (event) {
            case WEBKIT_LOAD_STARTED:
                self->committed_ = false;
                self->failed_ = false;
                self->tlsFailed_ = false;
                // The app's request times out from here: before, WebKit may still be
                // starting its web process, and there is no load to stop yet.
                if (self->pendingTimeout_) self->startLoadTimer(*std::exchange(self->pendingTimeout_, std::nullopt));
                if (self->client()) self->client()->engineDidStartNavigation();
                break;
            case WEBKIT_LOAD_COMMITTED:
                self->committed_ = true;
                // The time limit covers only the wait for the page to begin; a slow page that has
                // started to arrive is left to finish.
                self->cancelLoadTimer();
                break;
            case WEBKIT_LOAD_FINISHED:
                self->cancelLoadTimer();
                if (!self->failed_) {
                    // One line per page that finished loading, for start-up measurements:
                    // only the origin, as the rest of an address may carry account data.
                    base::logf("web: page loaded: %@", originOf(webkit_web_view_get_uri(self->webView_)));
                    if (self->client()) self->client()->engineDidFinishNavigation();
                }
                break;
            // A redirect lands here and changes nothing: the timer keeps running, so one limit
            // covers the whole chain of redirects.
            default:
                return;
        }
        notifyActivity();
    }

    // Reports the failure and keeps the last page: no engine error page, as on the
    // phone.
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, char*, GError* error, gpointer data) {
        auto* self = static_cast<WebKitEngine*>(data);
        // Set ahead of the early return below, because WebKit's finished event follows a cancelled
        // navigation as well and must not be reported.
        self->failed_ = true;
        self->cancelLoadTimer();
        // A navigation the app cancelled is not a failure of the page.
        if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
            return TRUE;
        }
        WebError reported = errorOf(error);
        // The timer ends a load by stopping it, which WebKit reports as a cancellation, so
        // timedOut_ must win over the error itself. tlsFailed_ in the same way puts the
        // certificate's code in place of a general one.
        if (self->timedOut_) {
            reported = WebError{net::UrlError::kTimedOut, "URLError", net::UrlError::description(net::UrlError::kTimedOut)};
        } else if (self->tlsFailed_) {
            reported = WebError{kServerCertificateUntrusted, "URLError", "The certificate for this server is invalid."};
        }
        if (EngineClient* client = self->client()) {
            if (self->committed_) {
                client->engineDidFailNavigation(reported);
            } else {
                client->engineDidFailProvisionalNavigation(reported);
            }
        }
        notifyActivity();
        return TRUE;
    }

    // Certificate errors are never ignored: the load fails (load-failed follows).
    static gboolean tlsFailed(WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags, gpointer data) {
        static_cast<WebKitEngine*>(data)->tlsFailed_ = true;
        return FALSE;
    }

    // TRUE tells WebKit that the decision is answered here, now or later; FALSE leaves it to
    // WebKit's default handling. Response decisions are settled at once by whether WebKit can show
    // the MIME type, and do not reach the client. Navigations and new windows are put to the
    // client, which may take its time.
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
        auto* self = static_cast<WebKitEngine*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // What the page cannot show is not downloaded behind the player's back.
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (!self->client()) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        NavigationAction navigation;
        navigation.request = requestOf(webkit_navigation_action_get_request(action));
        navigation.navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
        // WebKitGTK does not tell sub-frame navigations apart; only a new window is
        // known not to target the main frame.
        navigation.targetsMainFrame = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION;
        // The callback and its copies share this one object. When the last copy goes without an
        // answer, the destructor ignores the decision.
        auto pending = std::make_shared<PendingPolicy>(decision);
        self->client()->engineDecidePolicy(navigation,
                                           [pending](NavigationActionPolicy policy) { pending->decide(policy); });
        notifyActivity();
        return TRUE;
    }

    // The page's script waits until the dialog is closed. Returning TRUE while pending holds a
    // reference keeps it open for the client's answer. With no client, pending goes when this
    // returns, and its destructor closes the dialog at once.
    static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
        auto* self = static_cast<WebKitEngine*>(data);
        auto pending = std::make_shared<PendingDialog>(dialog);
        const std::string message =
            webkit_script_dialog_get_message(dialog) ? webkit_script_dialog_get_message(dialog) : "";
        EngineClient* client = self->client();
        switch (webkit_script_dialog_get_dialog_type(dialog)) {
            case WEBKIT_SCRIPT_DIALOG_ALERT:
                if (client) client->engineRunAlert(message, self->mainFrameInfo(), [pending] { pending->close(); });
                break;
            case WEBKIT_SCRIPT_DIALOG_CONFIRM:
                if (client) {
                    client->engineRunConfirm(message, self->mainFrameInfo(), [pending](bool confirmed) {
                        // The answer has to be set before close, which sends it to the page. A
                        // null dialog means an earlier answer has already closed it.
                        if (WebKitScriptDialog* d = pending->dialog())
                            webkit_script_dialog_confirm_set_confirmed(d, confirmed);
                        pending->close();
                    });
                }
                break;
            case WEBKIT_SCRIPT_DIALOG_PROMPT: {
                const char* defaultText = webkit_script_dialog_prompt_get_default_text(dialog);
                if (client) {
                    client->engineRunPrompt(message, defaultText ? defaultText : "", self->mainFrameInfo(),
                                            [pending](std::optional<std::string> text) {
                                                WebKitScriptDialog* d = pending->dialog();
                                                // With no text nothing is set, and the page's
                                                // prompt() returns null as if cancelled; an empty
                                                // text is set and comes back as an empty string.
                                                if (d && text) webkit_script_dialog_prompt_set_text(d, text->c_str());
                                                pending->close();
                                            });
                }
                break;
            }
            // What remains is the question a page may ask before it is left, which WebKit answers
            // through the same setter as a confirm panel.
            default:
                // Leaving the page is never held up by the page.
                webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
                pending->close();
                break;
        }
        notifyActivity();
        return TRUE;
    }

    // Receives the object the isolated script builds: name, isMainFrame, origin and body. The name
    // is checked again here, because any script on the page can send the document event with a
    // name of its choice, and a page loaded before a name was removed still has the old handler.
    static void scriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
        auto* self = static_cast<WebKitEngine*>(data);
        JSCValue* message = webkit_javascript_result_get_js_value(result);
        if (!jsc_value_is_object(message)) return;
        const std::string name = stringProperty(message, "name");
        if (!self->names_.count(name) || !self->client()) return;
        JSCValue* mainFrame = property(message, "isMainFrame");
        const bool isMainFrame = jsc_value_to_boolean(mainFrame) != FALSE;
        g_object_unref(mainFrame);
        std::string origin = stringProperty(message, "origin");
        // A frame with an opaque origin gives its self.origin as the text null. It becomes empty,
        // the form originOf uses for the same case.
        if (origin == "null") origin = "";
        JSCValue* body = property(message, "body");
        std::optional<base::Value> value = toValue(body);
        g_object_unref(body);
        if (!value) {
            base::logf("web: a script message to %@ had a body that is not a value; dropped", name);
            return;
        }
        self->client()->engineDidReceiveScriptMessage(
            ScriptMessage{name, std::move(*value), FrameInfo{isMainFrame, origin}});
        notifyActivity();
    }

    // No engine context menu: the page is an app screen, not a browser.
    static gboolean contextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
        return TRUE;
    }

    // Runs before WebKit draws the page. Until the page has drawn its first frame
    // WebKit draws nothing, and the window's black would show through: the web
    // view's background goes under WebKit's drawing, which covers it from the first
    // frame on.
    static gboolean drawBackground(GtkWidget*, cairo_t* cr, gpointer data) {
        const ui::Color& color = static_cast<WebKitEngine*>(data)->background_;
        if (color.isClear()) return FALSE;
        // WebKit draws next with this same context, so the colour set here has to be undone first.
        cairo_save(cr);
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_paint(cr);
        cairo_restore(cr);
        // FALSE lets GTK go on to WebKit's own drawing; TRUE would end the signal here and leave
        // the page undrawn.
        return FALSE;
    }

    static gboolean scroll(GtkWidget*, GdkEvent*, gpointer data) {
        // TRUE ends the event before WebKit sees it. Only scroll events are held back this way;
        // the page's own scripts can still scroll it.
        return static_cast<WebKitEngine*>(data)->scrollEnabled_ ? FALSE : TRUE;
    }

    // Takes over the Evaluation made in evaluateJavaScript and frees it on every path. Nothing of
    // the engine is used, because a cancelled evaluation is answered after the destructor has run.
    static void evaluated(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Evaluation> evaluation(static_cast<Evaluation*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
            // The destructor cancels cancellable_, so a cancellation means the view has gone; it
            // gets its own code, apart from an exception in the script.
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            WebError reported{cancelled ? kWebViewInvalidated : kJavaScriptExceptionOccurred, "JavaScriptError",
                              error && error->message ? error->message : ""};
            g_clear_error(&error);
            if (evaluation->completion) evaluation->completion(base::Value(), reported);
            return;
        }
        std::optional<base::Value> converted = toValue(value);
        g_object_unref(value);
        if (!evaluation->completion) return;
        if (converted) {
            evaluation->completion(std::move(*converted), std::nullopt);
        } else {
            evaluation->completion(base::Value(),
                                   WebError{kJavaScriptResultTypeIsUnsupported, "JavaScriptError",
                                            "JavaScript execution returned a result of an unsupported type"});
        }
    }

    static void snapshotTaken(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<SnapshotRequest> request(static_cast<SnapshotRequest*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        g_clear_error(&error);
        // The destructor resets alive_ first, so once this has expired request->engine must not be
        // touched. done then gets false even if WebKit did deliver a surface.
        const bool alive = !request->alive.expired();
        if (surface && alive) {
            WebKitEngine* self = request->engine;
            // The former image is released here, so a pointer to it from snapshot() does not
            // outlast the next successful snapshot unless its holder took a reference. A failed
            // snapshot leaves the former image in place.
            if (self->snapshot_) cairo_surface_destroy(self->snapshot_);
            self->snapshot_ = imageSurfaceOf(surface);
        }
        if (surface) cairo_surface_destroy(surface);
        if (request->done) request->done(surface && alive);
    }
};

WebKitEngine::WebKitEngine() {
    // The content manager can be given to the view only while it is being constructed, so it is
    // made first.
    contentManager_ = webkit_user_content_manager_new();
    webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", contentManager_, nullptr));
    // A new GTK widget has a floating reference. Sinking it makes it the engine's own, so taking
    // the widget out of its container does not destroy it.
    g_object_ref_sink(webView_);
    cancellable_ = g_cancellable_new();

    // Registered in the isolated world alone, so page scripts find no gamehostBridge among their
    // message handlers.
    webkit_user_content_manager_register_script_message_handler_in_world(contentManager_, kBridgeHandler, kWorld);
    g_signal_connect(contentManager_, (std::string("script-message-received::") + kBridgeHandler).c_str(),
                     G_CALLBACK(Signals::scriptMessage), this);
    g_signal_connect(webView_, "load-changed", G_CALLBACK(Signals::loadChanged), this);
    g_signal_connect(webView_, "load-failed", G_CALLBACK(Signals::loadFailed), this);
    g_signal_connect(webView_, "load-failed-with-tls-errors", G_CALLBACK(Signals::tlsFailed), this);
    g_signal_connect(webView_, "decide-policy", G_CALLBACK(Signals::decidePolicy), this);
    g_signal_connect(webView_, "script-dialog", G_CALLBACK(Signals::scriptDialog), this);
    g_signal_connect(webView_, "context-menu", G_CALLBACK(Signals::contextMenu), this);
    g_signal_connect(webView_, "scroll-event", G_CALLBACK(Signals::scroll), this);
    g_signal_connect(webView_, "draw", G_CALLBACK(Signals::drawBackground), this);
    // Needed even with no names yet: it puts the isolated script in place for the first document.
    installUserScripts();
}

WebKitEngine::~WebKitEngine() {
    // The order matters. alive_ goes first, so queued tasks find it expired; then the timer and
    // WebKit's running operations are cancelled. The signals are disconnected before the widget is
    // destroyed, so its destruction cannot call back into this object, and the references are
    // dropped last.
    alive_.reset();
    cancelLoadTimer();
    g_cancellable_cancel(cancellable_);
    g_signal_handlers_disconnect_by_data(webView_, this);
    g_signal_handlers_disconnect_by_data(contentManager_, this);
    gtk_widget_destroy(GTK_WIDGET(webView_));
    g_object_unref(webView_);
    g_object_unref(contentManager_);
    g_object_unref(cancellable_);
    if (snapshot_) cairo_surface_destroy(snapshot_);
}

void WebKitEngine::loadRequest(const net::Request& request) {
    const bool isGet = request.method == "GET" && request.body.empty();
    if (!request.isWellFormed() || !isGet) {
        // WebKit loads only GET requests from the app; say so instead of sending
        // something else than was asked.
        base::log("web: the web view loads well-formed GET requests only");
        std::weak_ptr<int> alive = alive_;
        // Reported from the main queue, so the client hears of the failure after loadRequest has
        // returned, as it does with a load that fails on the way. The engine may be destroyed in
        // between, hence the weak check.
        base::Dispatch::main().async([this, alive] {
            if (alive.expired() || !client()) return;
            client()->engineDidFailProvisionalNavigation(
                WebError{net::UrlError::kUnsupportedUrl, "URLError",
                         net::UrlError::description(net::UrlError::kUnsupportedUrl)});
        });
        return;
    }
    WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest)) {
        for (const auto& [name, value] : request.headers) {
            // Replacing means that a header given twice ends with its last value, and that one
            // already on the request is overwritten. A header without a name is skipped.
            if (!name.empty()) soup_message_headers_replace(headers, name.c_str(), value.c_str());
        }
    }
    // The timer of an earlier load must not stop this one, nor an earlier time-out be reported for
    // it.
    cancelLoadTimer();
    timedOut_ = false;
    // Only noted here; WEBKIT_LOAD_STARTED takes it out and starts the timer, so it serves a
    // single load. A later reload or link on the page runs without a limit.
    pendingTimeout_ = request.effectiveTimeout();
    webkit_web_view_load_request(webView_, uriRequest);
    g_object_unref(uriRequest);
}

void WebKitEngine::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    cancelLoadTimer();
    timedOut_ = false;
    // HTML given as text has no time limit, so one left by a request that has not started yet is
    // dropped. An empty base address is passed as null, for which WebKit uses about:blank.
    pendingTimeout_.reset();
    webkit_web_view_load_html(webView_, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void WebKitEngine::reload() { webkit_web_view_reload(webView_); }

void WebKitEngine::stopLoading() { webkit_web_view_stop_loading(webView_); }

bool WebKitEngine::canGoBack() const { return webkit_web_view_can_go_back(webView_); }

void WebKitEngine::goBack() { webkit_web_view_go_back(webView_); }

std::string WebKitEngine::currentUrl() const {
    const char* uri = webkit_web_view_get_uri(webView_);
    return uri ? uri : "";
}

bool WebKitEngine::isLoading() const { return webkit_web_view_is_loading(webView_); }

void WebKitEngine::evaluateJavaScript(const std::string& script, EvaluationCompletion completion) {
    // The null world name runs the script in the page's own world, where it sees the page's
    // globals. The new Evaluation belongs to evaluated, which WebKit calls once with the result,
    // an error or a cancellation.
    webkit_web_view_evaluate_javascript(webView_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        cancellable_, Signals::evaluated, new Evaluation{std::move(completion)});
}

void WebKitEngine::addScriptMessageName(const std::string& name) {
    // Only a name that is really new rebuilds the scripts; adding it again changes nothing.
    if (names_.insert(name).second) installUserScripts();
}

void WebKitEngine::removeScriptMessageName(const std::string& name) {
    if (names_.erase(name)) installUserScripts();
}

// Both scripts are replaced together, because the page script carries the whole name list in its
// text: for the single name app its source ends in (["app"]); which calls the function with that
// array. User scripts run when a document starts, so a page already loaded keeps the handlers it
// has.
void WebKitEngine::installUserScripts() {
    webkit_user_content_manager_remove_all_scripts(contentManager_);
    WebKitUserScript* isolated =
        webkit_user_script_new_for_world(kIsolatedScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(contentManager_, isolated);
    webkit_user_script_unref(isolated);
    // With no names the page is given no webkit object from here, while the isolated script stays
    // installed.
    if (names_.empty()) return;
    base::Value names = base::Value::array();
    for (const auto& name : names_) names.push_back(name);
    const std::string source = std::string(kPageScriptHead) + "(" + base::Json::writeCompact(names) + ");";
    WebKitUserScript* page = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(contentManager_, page);
    webkit_user_script_unref(page);
}

// Each GTK setter is called only when its value differs from the present one, as it could
// otherwise cause a new layout for nothing. A widget that is not to show keeps its last size and
// place.
void WebKitEngine::setScreenFrame(double x, double y, double width, double height, bool visible) {
    GtkWidget* w = widget();
    GtkWidget* parent = gtk_widget_get_parent(w);
    // GTK places widgets in whole units, so everything is rounded before the test for showing: a
    // width of 0.4 becomes 0 and hides the view, while 0.5 becomes 1 and can show it.
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    const int pw = static_cast<int>(std::lround(width)), ph = static_cast<int>(std::lround(height));
    const bool show = parent && visible && pw >= 1 && ph >= 1;
    int currentWidth = 0, currentHeight = 0;
    gtk_widget_get_size_request(w, &currentWidth, &currentHeight);
    if (show && (currentWidth != pw || currentHeight != ph)) gtk_widget_set_size_request(w, pw, ph);
    if (show && GTK_IS_FIXED(parent)) {
        int cx = 0, cy = 0;
        // The place is a child property of the GtkFixed container and not of the widget, so it is
        // read and changed through the parent. In another kind of container only the size is set.
        gtk_container_child_get(GTK_CONTAINER(parent), w, "x", &cx, "y", &cy, nullptr);
        if (cx != px || cy != py) gtk_fixed_move(GTK_FIXED(parent), w, px, py);
    }
    // Comes after the size and place are set, so the widget does not appear where it was before.
    // takeSnapshot and drawsInNativeWidget go by shown_.
    if (gtk_widget_get_visible(w) != show) gtk_widget_set_visible(w, show);
    shown_ = show;
}

void WebKitEngine::setPrefersMobileContent(bool prefers) {
    // Pages pick their phone layout from the user agent: the mobile one names the
    // application "Mobile" after the engine's own agent text.
    WebKitSettings* settings = webkit_web_view_get_settings(webView_);
    // With false both arguments are null, which brings back the engine's own user agent.
    webkit_settings_set_user_agent_with_application_details(settings, prefers ? "Mobile" : nullptr, nullptr);
}

void WebKitEngine::setBackgroundColor(ui::Color color) {
    background_ = color;
    // Drawing reads background_, so the widget must be drawn again for the new colour to appear.
    gtk_widget_queue_draw(widget());
    // WebKit gets only fully clear or plain white, never the colour itself: drawBackground paints
    // that underneath, and white is what a page that sets no background then lies on.
    const GdkRGBA webkitColor = color.isClear() ? GdkRGBA{0, 0, 0, 0} : GdkRGBA{1, 1, 1, 1};
    webkit_web_view_set_background_color(webView_, &webkitColor);
}

// Read back from WebKit and not from background_, so it also holds before setBackgroundColor is
// first called.
bool WebKitEngine::hasTransparentBackground() const {
    GdkRGBA background;
    webkit_web_view_get_background_color(webView_, &background);
    return background.alpha < 1;
}

// While any SnapshotPainting is alive this is false even for a widget on screen, so the painter
// draws the snapshot instead of leaving the area clear.
bool WebKitEngine::drawsInNativeWidget() const { return shown_ && snapshotPaintings() == 0; }

GtkWidget* WebKitEngine::widget() const { return GTK_WIDGET(webView_); }

void WebKitEngine::takeSnapshot(std::function<void(bool)> done) {
    // A widget that is hidden or not mapped has nothing on screen to picture. The refusal is sent
    // through the main queue, so done runs after takeSnapshot has returned, just as it does for a
    // real snapshot.
    if (!shown_ || !gtk_widget_get_mapped(widget())) {
        base::Dispatch::main().async([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // The transparent option keeps the clear parts of the page clear in the image, so what is
    // painted beneath can show through.
    const auto options =
        hasTransparentBackground() ? WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND : WEBKIT_SNAPSHOT_OPTIONS_NONE;
    webkit_web_view_get_snapshot(webView_, WEBKIT_SNAPSHOT_REGION_VISIBLE, options, cancellable_,
                                 Signals::snapshotTaken, new SnapshotRequest{alive_, this, std::move(done)});
}

FrameInfo WebKitEngine::mainFrameInfo() const { return FrameInfo{true, originOf(webkit_web_view_get_uri(webView_))}; }

void WebKitEngine::startLoadTimer(double seconds) {
    // There is one timer at most, so a load that starts while another is being timed takes its
    // place.
    cancelLoadTimer();
    std::weak_ptr<int> alive = alive_;
    loadTimer_ = base::Dispatch::main().after(seconds, [this, alive] {
        // The engine may be gone or the page may have begun to arrive by now; in both cases there
        // is nothing to stop. timedOut_ must be set before the stop, because loadFailed reads it
        // to tell this from an ordinary cancellation.
        if (alive.expired() || committed_) return;
        timedOut_ = true;
        webkit_web_view_stop_loading(webView_);
    });
}

void WebKitEngine::cancelLoadTimer() {
    loadTimer_.cancel();
    loadTimer_ = base::Cancellable();
}

// The signal handlers call this last, after they have told the client. It uses no engine state, so
// it does not matter here whether the client destroyed the engine in that call.
void WebKitEngine::notifyActivity() {
    if (activityObserver()) activityObserver()();
}

void WebKitEngine::setActivityObserver(std::function<void()> observer) { activityObserver() = std::move(observer); }

// These objects may overlap: with two alive the count is 2, and widgets count as drawing the page
// again only when both are gone.
WebKitEngine::SnapshotPainting::SnapshotPainting() { ++snapshotPaintings(); }

WebKitEngine::SnapshotPainting::~SnapshotPainting() { --snapshotPaintings(); }

}  // namespace web
