/*
 * Holds the app's process-wide state (delegate, status bar orientation, URL schemes and opener)
 * and turns lifecycle events into delegate calls and notifications. run() stores the delegate,
 * sets up the window, launches and activates; later events go to that same delegate and skip it
 * when there is none. Where an event is also posted as a notification, the delegate hears of it
 * first. openURL() sends an address out through the opener, while deliverOpenURL() hands one to
 * the delegate.
 */
#include "platform/ui/Application.h"

#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Process.h"
#include "platform/base/Text.h"
#include "platform/net/Url.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/base/Registry.h"

namespace ui {

Application& Application::shared() {
    return base::Registry::instance<Application>([] { return std::shared_ptr<Application>(new Application()); });
}

bool Application::run(std::shared_ptr<ApplicationDelegate> delegate,
                      const std::function<std::shared_ptr<ViewController>()>& makeRootController,
                      const base::Value& launchOptions) {
    delegate_ = std::move(delegate);
    if (!delegate_) return false;
    // Keeps the delegate alive to the end of the launch, even if a callback leads to reset().
    auto keep = delegate_;
    if (makeRootController) {
        auto window = std::make_shared<Window>();
        window->setRootViewController(makeRootController());
        // Set before didFinishLaunching(), so the delegate finds its window there. It may also set
        // one of its own, which is why the window is asked for again afterwards.
        keep->setWindow(window);
    }
    // A false result does not stop the launch: the window is still shown and the app becomes
    // active; the caller just gets the value back.
    const bool launched = keep->didFinishLaunching(launchOptions);
    if (auto window = keep->window()) window->makeKeyAndVisible();
    becomeActive();
    return launched;
}

std::vector<std::shared_ptr<Window>> Application::windows() const { return Window::windows(); }

std::shared_ptr<Window> Application::keyWindow() const { return Window::keyWindow(); }

InterfaceOrientation Application::statusBarOrientation() const {
    if (statusBarOrientation_) return *statusBarOrientation_;
    const int device = base::Device::current().statusBarOrientation;
    // Only 1 to 4 are taken over. With 0 on a 1024 x 768 screen the shape decides and gives
    // LandscapeRight; a square screen counts as Portrait.
    if (device >= 1 && device <= 4) return static_cast<InterfaceOrientation>(device);
    const Rect screen = Screen::bounds();
    return screen.width() > screen.height() ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait;
}

bool Application::openURL(const std::string& url) {
    // Recorded before any check, so openedURLs_ also holds addresses that were refused.
    openedURLs_.push_back(url);
    const auto parsed = net::Url::parse(url);
    if (!parsed) {
        base::log("openURL: not an address");
        return false;
    }
    if (!opener_) {
        // Only the scheme and host: the rest of an address may carry account data.
        base::logf("openURL: no opener installed for %@://%@", parsed->scheme(), parsed->host());
        return false;
    }
    return opener_(url);
}

bool Application::canOpenURL(const std::string& url) const {
    const auto parsed = net::Url::parse(url);
    // Registered schemes are stored in lower case, so the lookup lowers its side too. Whether an
    // opener is installed plays no part.
    return parsed && schemes_.count(base::toLowerAscii(parsed->scheme())) > 0;
}

void Application::registerScheme(const std::string& scheme) {
    if (!scheme.empty()) schemes_.insert(base::toLowerAscii(scheme));
}

bool Application::deliverOpenURL(const std::string& url, const base::Value& options) {
    // The local copy keeps the delegate alive during the call, should it lead to reset(); the
    // lifecycle methods below do the same.
    auto delegate = delegate_;
    return delegate && delegate->openURL(url, options);
}

void Application::enterBackground() {
    auto delegate = delegate_;
    if (!delegate) return;
    // Resigning active comes before entering the background; enterForeground() mirrors this and
    // becomes active last.
    delegate->applicationWillResignActive();
    delegate->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (auto delegate = delegate_) delegate->applicationWillEnterForeground();
    base::NotificationCenter::defaultCenter().post(base::kApplicationWillEnterForeground);
    becomeActive();
}

void Application::becomeActive() {
    if (auto delegate = delegate_) delegate->applicationDidBecomeActive();
    base::NotificationCenter::defaultCenter().post(base::kApplicationDidBecomeActive);
}

void Application::terminate(int status) {
    // The delegate has to be told before the exit, its last chance to act.
    if (auto delegate = delegate_) delegate->applicationWillTerminate();
    base::Process::exit(status);
}

// Drops the state without telling the delegate; the windows, which Window keeps track of, are not
// touched.
void Application::reset() {
    delegate_.reset();
    statusBarOrientation_.reset();
    schemes_.clear();
    opener_ = nullptr;
    openedURLs_.clear();
}

}  // namespace ui
