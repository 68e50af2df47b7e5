/*
 * Replaces the real core with one that does no work: each operation passes through add, which
 * appends its name and argument to one list in the order of arrival. Tests read or clear that list
 * directly and reach the shell's callbacks through listener().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AggregationCore.h"
#include "platform/base/Json.h"

namespace testsupport {

// The aggregation core as the game shell's tests see it: records every operation the
// shell or the application hands it, with its argument ("" when it has none), and
// keeps the listener.
class FakeCore final : public AggregationCore {
public:
    // For an operation with JSON the argument is the text exactly as received, so tests can check
    // its formatting too.
    struct Call {
        std::string name;
        std::string argument;
    };

    // Registration is recorded like any other call, so a test that counts calls has to clear the
    // list after setup.
    void vzjh_setStartLoginListener(std::weak_ptr<ZOVCoreEntityDelegate> listener) override {
        add("vzjh_setStartLoginListener");
        listener_ = std::move(listener);
    }
    // Null before registration and again once the listener has been destroyed, since only a weak
    // pointer is kept.
    std::shared_ptr<ZOVCoreEntityDelegate> listener() const override { return listener_.lock(); }
    void vzjh_lightLoginStart() override { add("vzjh_lightLoginStart"); }
    void vzjh_superRoleUpdate(const std::string& roleJson) override { add("vzjh_superRoleUpdate", roleJson); }
    void vzjh_superOrder(const std::string& orderJson) override { add("vzjh_superOrder", orderJson); }
    void vzjh_logout() override { add("vzjh_logout"); }
    void vzjh_openGmShop() override { add("vzjh_openGmShop"); }
    void vzjh_openResourceStore() override { add("vzjh_openResourceStore"); }
    void vzjh_openSuperDiscount() override { add("vzjh_openSuperDiscount"); }

    bool didFinishLaunching(const base::Value& launchOptions) override {
        add("didFinishLaunching", base::Json::writeCompact(launchOptions));
        return true;
    }
    // The overloads are recorded under different names, so a test can tell which one was used;
    // only the URL is kept, not the options.
    bool openURL(const std::string& url, const base::Value&) override {
        add("openURL:options", url);
        return true;
    }
    bool openURL(const std::string& url, const std::string&, const base::Value&) override {
        add("openURL:sourceApplication:annotation", url);
        return true;
    }
    bool handleOpenURL(const std::string& url) override {
        add("handleOpenURL", url);
        return true;
    }
    void applicationWillResignActive() override { add("applicationWillResignActive"); }
    void applicationDidEnterBackground() override { add("applicationDidEnterBackground"); }
    void applicationWillEnterForeground() override { add("applicationWillEnterForeground"); }
    void applicationDidBecomeActive() override { add("applicationDidBecomeActive"); }
    void applicationWillTerminate() override { add("applicationWillTerminate"); }
    // Returns whatever the test last stored in orientations, for any window.
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window*) override {
        add("supportedInterfaceOrientationsForWindow");
        return orientations;
    }

    // The newest call's name, "" when none.
    std::string lastCall() const { return calls.empty() ? "" : calls.back().name; }

    std::vector<Call> calls;
    unsigned orientations = 24;

private:
    // Takes both strings by value and moves them into the list.
    void add(std::string name, std::string argument = "") { calls.push_back({std::move(name), std::move(argument)}); }

    std::weak_ptr<ZOVCoreEntityDelegate> listener_;
};

}  // namespace testsupport
