#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

namespace ui {

class ApplicationDelegate;
class Window;

// The running application: one for the process, used on the main queue. It owns
// its delegate, starts it up, hands it the events that come in from the host
// (open-URL events, background and foreground, termination) and opens addresses
// outside the application through the host's URL opener.
class Application {
public:
    // Opens an address outside the application (the host hands it to the desktop
    // browser); true when it was opened.
    using UrlOpener = std::function<bool(const std::string& url)>;

    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Start-up: makes delegate the application's delegate; with makeRootController
    // builds a screen-sized window with that root controller and gives it to the
    // delegate as its window; calls didFinishLaunching(launchOptions); makes the
    // delegate's window key and visible (the root controller's view loads then);
    // then becomes active as in enterForeground(). Returns didFinishLaunching's
    // answer.
    bool run(std::shared_ptr<ApplicationDelegate> delegate,
             const std::function<std::shared_ptr<ViewController>()>& makeRootController = nullptr,
             const base::Value& launchOptions = base::Value());

    // The visible windows, back to front, and the key window.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;

    // The orientation set here, else the device's, else landscape right when the
    // screen is wider than high and portrait otherwise.
    InterfaceOrientation statusBarOrientation() const;
    void setStatusBarOrientation(InterfaceOrientation orientation) { statusBarOrientation_ = orientation; }

    // Records the address and hands it to the URL opener; false for a text that
    // is not an absolute URL or when no opener is installed (then it is logged).
    bool openURL(const std::string& url);
    // Whether the URL's scheme is one of the registered schemes (any case).
    bool canOpenURL(const std::string& url) const;
    // The host registers the schemes of the applications it can open.
    void registerScheme(const std::string& scheme);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // Every address given to openURL, in order (tests).
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // An open-URL event for this application: the delegate's answer, false
    // without a delegate. options: "sourceApplication", "annotation".
    bool deliverOpenURL(const std::string& url, const base::Value& options = base::Value::object());
    // The application goes to the background: will-resign-active, did-enter-background.
    void enterBackground();
    // The application comes back: will-enter-foreground (posting
    // kApplicationWillEnterForeground), did-become-active (posting
    // kApplicationDidBecomeActive).
    void enterForeground();
    // Tells the delegate, then ends the process with status (base::Process).
    void terminate(int status = 0);

    // Forgets the delegate, the orientation, the schemes, the opener and the
    // recorded addresses (tests).
    void reset();

private:
    Application() = default;
    // Tells the delegate and posts kApplicationDidBecomeActive.
    void becomeActive();

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::optional<InterfaceOrientation> statusBarOrientation_;
    std::set<std::string> schemes_;  // lower case
    UrlOpener opener_;
    std::vector<std::string> openedURLs_;
};

}  // namespace ui
