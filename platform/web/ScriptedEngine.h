#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/web/Engine.h"

namespace web {

// A headless engine for tests: records what the app asks of the page (loads,
// scripts) and lets the test act as the page (post messages, finish or fail
// loads, open script panels, navigate) and answer script evaluations.
class ScriptedEngine final : public Engine {
public:
    struct Load {
        net::Request request;  // the HTML string's base URL for loadHTMLString
        std::string html;      // empty for a request
    };

    // Engine.
    void loadRequest(const net::Request& request) override;
    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void reload() override;
    void stopLoading() override { loading_ = false; }
    bool canGoBack() const override { return history_.size() > 1; }
    void goBack() override;
    std::string currentUrl() const override { return history_.empty() ? "" : history_.back(); }
    bool isLoading() const override { return loading_; }
    void evaluateJavaScript(const std::string& script, EvaluationCompletion completion) override;
    void addScriptMessageName(const std::string& name) override { names_.insert(name); }
    void removeScriptMessageName(const std::string& name) override { names_.erase(name); }
    void setScreenFrame(double x, double y, double width, double height, bool visible) override;
    void setScrollEnabled(bool enabled) override { scrollEnabled_ = enabled; }
    void setPrefersMobileContent(bool prefers) override { prefersMobileContent_ = prefers; }

    // What the app did.
    const std::vector<Load>& loads() const { return loads_; }
    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::set<std::string>& messageNames() const { return names_; }
    bool scrollEnabled() const { return scrollEnabled_; }
    bool prefersMobileContent() const { return prefersMobileContent_; }
    size_t pendingEvaluations() const { return evaluations_.size(); }
    // Forgets the loads and scripts recorded so far (a long test run keeps its
    // records small).
    void forgetRecords() {
        loads_.clear();
        scripts_.clear();
    }

    // Acting as the page. A message is delivered only under a registered name, as a
    // real page can post only to names the app exposed.
    bool postMessage(const std::string& name, base::Value body, FrameInfo frame = {true, ""});
    void finishLoad();
    void failProvisionalLoad(int code, const std::string& description = "");
    void failLoad(int code, const std::string& description = "");
    // The page navigates: asks the app's policy; on Allow the URL becomes current.
    // Returns the decision (Cancel when it is still pending).
    NavigationActionPolicy navigate(const net::Request& request, NavigationType type = NavigationType::LinkActivated);
    void runAlert(const std::string& message, std::function<void()> done = [] {});
    void runConfirm(const std::string& message, std::function<void(bool)> done);
    void runPrompt(const std::string& prompt, const std::string& defaultText,
                   std::function<void(std::optional<std::string>)> done);
    // Answers the oldest pending evaluation (with a result, or an error).
    bool answerEvaluation(base::Value result);
    bool failEvaluation(const std::string& description);
    // When set, every evaluation is answered at once with this result.
    void setAutoAnswer(std::optional<base::Value> result) { autoAnswer_ = std::move(result); }

private:
    void startLoad(const net::Request& request, const std::string& html);
    std::vector<Load> loads_;
    std::vector<std::string> scripts_;
    std::vector<std::string> history_;
    std::deque<EvaluationCompletion> evaluations_;
    std::set<std::string> names_;
    std::optional<base::Value> autoAnswer_;
    bool loading_ = false;
    bool scrollEnabled_ = true;
    bool prefersMobileContent_ = false;
};

}  // namespace web
