/*
 * Plays the engine in memory: loads, scripts and unanswered completions go into containers, and
 * the page's side is played by calls that reach the client when one is attached. A load stays in
 * progress until finishLoad, a failure call or stopLoading ends it. Loads the app asks for start
 * without a policy question; navigate asks the client first.
 */
#include "platform/web/ScriptedEngine.h"

namespace web {

void ScriptedEngine::startLoad(const net::Request& request, const std::string& html) {
    loads_.push_back({request, html});
    loading_ = true;
    // Loading the current address again adds no entry: after a, b, b the history is a, b, and one
    // goBack returns to a.
    if (history_.empty() || history_.back() != request.url) history_.push_back(request.url);
    if (client()) client()->engineDidStartNavigation();
}

void ScriptedEngine::loadRequest(const net::Request& request) { startLoad(request, ""); }

void ScriptedEngine::loadHTMLString(const std::string& html, const std::string& baseUrl) {
    net::Request request;
    request.url = baseUrl;
    startLoad(request, html);
}

void ScriptedEngine::reload() {
    if (loads_.empty()) return;
    const Load last = loads_.back();  // startLoad appends to loads_
    startLoad(last.request, last.html);
}

void ScriptedEngine::goBack() {
    if (!canGoBack()) return;
    // From a, b the history becomes a, which is recorded as a plain request even if it was first
    // shown from an HTML string. This path does not go through startLoad, so the client gets no
    // start call.
    history_.pop_back();
    net::Request request;
    request.url = history_.back();
    loads_.push_back({request, ""});
    loading_ = true;
}

void ScriptedEngine::evaluateJavaScript(const std::string& script, EvaluationCompletion completion) {
    scripts_.push_back(script);
    if (autoAnswer_) {
        // The stored answer is copied, so it serves later evaluations too, and nothing is queued.
        if (completion) completion(*autoAnswer_, std::nullopt);
        return;
    }
    evaluations_.push_back(std::move(completion));
}

void ScriptedEngine::setScreenFrame(double, double, double, double, bool) {}

bool ScriptedEngine::postMessage(const std::string& name, base::Value body, FrameInfo frame) {
    if (!names_.count(name) || !client()) return false;
    client()->engineDidReceiveScriptMessage(ScriptMessage{name, std::move(body), std::move(frame)});
    return true;
}

void ScriptedEngine::finishLoad() {
    loading_ = false;
    if (client()) client()->engineDidFinishNavigation();
}

void ScriptedEngine::failProvisionalLoad(int code, const std::string& description) {
    loading_ = false;
    if (client()) client()->engineDidFailProvisionalNavigation(WebError{code, "URLError", description});
}

void ScriptedEngine::failLoad(int code, const std::string& description) {
    loading_ = false;
    if (client()) client()->engineDidFailNavigation(WebError{code, "URLError", description});
}

NavigationActionPolicy ScriptedEngine::navigate(const net::Request& request, NavigationType type) {
    // Shared with the callback because the client may answer after navigate has returned. The
    // first answer counts; a late Allow is stored but starts no load, as the result was already
    // read as Cancel.
    auto decision = std::make_shared<std::optional<NavigationActionPolicy>>();
    if (!client()) return NavigationActionPolicy::Cancel;
    client()->engineDecidePolicy(NavigationAction{request, type, true}, [decision](NavigationActionPolicy p) {
        if (!*decision) *decision = p;
    });
    const NavigationActionPolicy result = decision->value_or(NavigationActionPolicy::Cancel);
    if (result == NavigationActionPolicy::Allow) startLoad(request, "");
    return result;
}

void ScriptedEngine::runAlert(const std::string& message, std::function<void()> done) {
    if (client()) client()->engineRunAlert(message, FrameInfo{true, ""}, std::move(done));
}

void ScriptedEngine::runConfirm(const std::string& message, std::function<void(bool)> done) {
    if (client()) client()->engineRunConfirm(message, FrameInfo{true, ""}, std::move(done));
}

void ScriptedEngine::runPrompt(const std::string& prompt, const std::string& defaultText,
                               std::function<void(std::optional<std::string>)> done) {
    if (client()) client()->engineRunPrompt(prompt, defaultText, FrameInfo{true, ""}, std::move(done));
}

bool ScriptedEngine::answerEvaluation(base::Value result) {
    if (evaluations_.empty()) return false;
    // Taken off the queue before it runs, so a completion that evaluates another script finds the
    // queue in order and adds behind those still waiting.
    auto completion = std::move(evaluations_.front());
    evaluations_.pop_front();
    if (completion) completion(std::move(result), std::nullopt);
    return true;
}

bool ScriptedEngine::failEvaluation(const std::string& description) {
    if (evaluations_.empty()) return false;
    auto completion = std::move(evaluations_.front());
    evaluations_.pop_front();
    if (completion) completion(nullptr, WebError{-1, "JavaScriptError", description});
    return true;
}

}  // namespace web
