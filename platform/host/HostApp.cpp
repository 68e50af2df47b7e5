/*
 * Brings the application up on a GTK desktop and returns the status it ends with. What can fail
 * without a display (options, settings, walk file) is dealt with before GTK starts; the
 * dispatcher, the engine maker and the profile are in place before the window and the application
 * use them. After launch the GLib loop runs the screenshots, the walk, the open-URL event and the
 * time limit, and it stops when the exit hook records a status and quits it. Callbacks hold main's
 * locals by reference, so the order of teardown at the end matters as much as that of the start.
 */
#include "platform/host/HostApp.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/base/Files.h"
#include "platform/host/DemoWalk.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostOptions.h"
#include "platform/host/HostWindow.h"
#include "platform/host/WindowCheck.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"

namespace host {
namespace {

// Lowers the case first because schemes are case-insensitive: "HTTPS" is a web scheme just as
// "https" is.
bool isWebScheme(const std::string& scheme) {
    const std::string lower = base::toLowerAscii(scheme);
    return lower == "http" || lower == "https";
}

// What of an address goes to the log: the scheme and host of a web address, only
// the scheme of any other, whose host and rest may carry account data.
std::string shortAddress(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    if (!parsed) return "(not an address)";
    return isWebScheme(parsed->scheme()) ? parsed->scheme() + "://" + parsed->host() : parsed->scheme() + ":";
}

}  // namespace

std::string HostApp::openUrlEventLine(const std::string& url, bool handled) {
    const auto parsed = net::Url::parse(url);
    // The std::string in the middle is what makes + join text here, as two plain literals cannot
    // be added. The scheme "https" gives "web address, scheme https".
    const std::string address =
        parsed ? (isWebScheme(parsed->scheme()) ? "web" : "application") + std::string(" address, scheme ") +
                     parsed->scheme()
               : "not an address";
    return "open-URL event (" + address + "): " + (handled ? "delivered" : "refused");
}

bool HostApp::openInBrowser(const std::string& url) {
    const auto parsed = net::Url::parse(url);
    // Checked before the launch, since GLib would otherwise hand another scheme to whichever
    // desktop program is registered for it.
    if (!parsed || !isWebScheme(parsed->scheme())) {
        base::logf("openURL: no application on this desktop opens %@", shortAddress(url));
        return false;
    }
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
    if (!opened) base::logf("openURL: the browser did not open %@: %@", shortAddress(url), error ? error->message : "");
    // Frees the error if one was set and accepts a null one, so it can run on both paths. It must
    // come after the log line, which reads the message.
    g_clear_error(&error);
    return opened;
}

void HostApp::takeScreenshots(const std::vector<HostOptions::Screenshot>& shots,
                              const DemoWalk::Screenshooter& screenshot) {
    for (const auto& shot : shots) {
        // The block outlives this call, so it copies the function and the path instead of
        // referring to shots. Entries are scheduled independently of one another: delays of 0 and
        // 5 give two pictures 5 s apart, whatever their order in the list.
        base::Dispatch::main().after(shot.afterSeconds, [screenshot, path = shot.path] {
            screenshot(path, {}, [path](bool written, std::string difference) {
                base::logf(written ? "screenshot written: %@" : "screenshot failed: %@", path);
                // An empty difference means there is nothing to report, which is also what main's
                // screenshot function passes when the window check is off. The outcome of the
                // writing is logged before this, so it is known even when the check then ends the
                // run.
                if (difference.empty()) return;
                base::logf("window check: %@: %@", path, difference);
                ui::Application::shared().terminate(1);
            });
        });
    }
}

int HostApp::main(int argc, char** argv, const DelegateMaker& makeDelegate, const ControllerMaker& makeRootController) {
    const HostOptions options = HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the error: with --help followed by an unknown option both are set, and the
    // usage text with status 0 wins.
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "gamehost: %s\n%s", options.error.c_str(), HostOptions::usage().c_str());
        return 2;
    }
    if (options.settingsPath) {
        // The final 1 overwrites a value inherited from the environment, so the command line takes
        // precedence. The variable is set before the reload so that the reload can see it.
        setenv("GAMEHOST_SETTINGS", options.settingsPath->c_str(), 1);
        base::Settings::reload();
    }
    std::vector<DemoWalk::Step> walkSteps;
    if (options.walkPath) {
        const auto text = base::Files::readFile(*options.walkPath);
        std::string error = text ? "" : "cannot read the file";
        // A file that could not be read keeps the message set above; otherwise the parser is
        // handed the same string for its own message. Either way steps is empty and the run ends
        // with status 2, as for a bad option.
        auto steps = text ? DemoWalk::parse(*text, error) : std::nullopt;
        if (!steps) {
            std::fprintf(stderr, "gamehost: walk %s: %s\n", options.walkPath->c_str(), error.c_str());
            return 2;
        }
        walkSteps = std::move(*steps);
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "gamehost: cannot open a display (set DISPLAY, or run under xvfb-run)\n");
        return 1;
    }

    auto dispatcher = std::make_shared<HostDispatcher>();
    base::Dispatch::install(dispatcher);
    web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
    options.profile.install();

    int status = 0;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // Ending the application records the status and stops the loop instead of leaving the process,
    // so main still gets to its teardown and returns the status itself.
    base::Process::setExitHook([&status, loop](int code) {
        status = code;
        g_main_loop_quit(loop);
    });
    {
        HostWindow window(options.profile);
        dispatcher->setBlockObserver([&window] { window.setNeedsDisplay(); });
        web::WebKitEngine::setActivityObserver([&window] { window.setNeedsDisplay(); });
        window.setCloseHandler([] { ui::Application::shared().terminate(0); });

        ui::Application& application = ui::Application::shared();
        if (options.openBrowser) application.setUrlOpener(&HostApp::openInBrowser);
        window.show();
        // Set around the launch alone: once run() has returned, sleeps take their real time again.
        dispatcher->setSkipsSleeps(options.skipLaunchWait);
        application.run(makeDelegate(), makeRootController);
        dispatcher->setSkipsSleeps(false);

        if (options.openUrl) {
            // Posted rather than called, so the application gets the address on a turn of the
            // loop. The block owns a copy of the text.
            base::Dispatch::main().async([url = *options.openUrl] {
                const bool handled = ui::Application::shared().deliverOpenURL(url);
                base::log(openUrlEventLine(url, handled));
            });
        }
        // With the real-window check on, the window on screen is compared with every
        // screenshot. The application's clock stands still while a picture is taken
        // and checked, which a busy machine makes slow: the screenshot takes none of
        // the time the application gives the player. A picture that moves on its own
        // is watched with the clock going, once it is written.
        std::optional<WindowCheck> windowCheck;
        if (WindowCheck::enabledFromEnvironment()) windowCheck.emplace(window);
        const auto screenshot = [&window, &windowCheck, dispatcher](const std::string& path, const std::string& moving,
                                                                    std::function<void(bool, std::string)> done) {
            dispatcher->holdClock();
            // Both the window check and finish may call release for one picture. The shared flag
            // lets just the first call through, because holdClock() counts its holds: a second
            // release could end the hold of another screenshot still being taken.
            auto release = [dispatcher, held = std::make_shared<bool>(true)] {
                if (std::exchange(*held, false)) dispatcher->releaseClock();
            };
            auto finish = [release, done = std::move(done)](bool written, std::string difference) {
                // The clock goes on before done runs, so what the caller does next is not counted
                // as part of the picture.
                release();
                done(written, std::move(difference));
            };
            if (windowCheck) {
                // With nothing named as moving, the check gets an empty function and the clock
                // stays held until finish. Otherwise it gets release itself, to let the clock go
                // earlier.
                windowCheck->screenshot(path, moving, moving.empty() ? std::function<void()>() : release,
                                        std::move(finish));
            } else {
                window.screenshot(path, [finish = std::move(finish)](bool written) { finish(written, {}); });
            }
        };
        takeScreenshots(options.screenshots, screenshot);
        DemoWalk walk(std::move(walkSteps), screenshot);
        // The window is watched between the walk's steps too.
        if (windowCheck && !walk.finished()) {
            windowCheck->watch(walk.screenshotFolder() + "/between-steps.window.png",
                               [&walk](std::string found, double seenAt) { walk.failBetweenSteps(found, seenAt); });
        }
        walk.start();
        // A walk still under way when the time is up did not get through: a failure.
        // The time is real, as a run's limit is, not the application's clock, which
        // stands still while a screenshot is taken.
        std::function<void()> timeUp = [&walk, seconds = options.exitAfterSeconds.value_or(0)] {
            if (walk.finished()) {
                ui::Application::shared().terminate(0);
                return;
            }
            base::logf("walk: failed at line %d: not reached within --exit-after=%@", walk.currentLine(),
                       base::Value(seconds));
            ui::Application::shared().terminate(1);
        };
        GSource* exitTimer = nullptr;
        if (options.exitAfterSeconds) {
            // GLib counts in whole milliseconds: 1.5 s becomes 1500, and a fraction of a
            // millisecond is dropped.
            exitTimer = g_timeout_source_new(static_cast<guint>(*options.exitAfterSeconds * 1000));
            g_source_set_callback(
                exitTimer,
                [](gpointer data) -> gboolean {
                    (*static_cast<std::function<void()>*>(data))();
                    return G_SOURCE_REMOVE;
                },
                &timeUp, nullptr);
            g_source_attach(exitTimer, nullptr);
        }

        g_main_loop_run(loop);

        // The reference from creation is still held here, so the source is valid whether or not it
        // has fired; destroying one that has already been removed does nothing.
        if (exitTimer) {
            g_source_destroy(exitTimer);
            g_source_unref(exitTimer);
        }

        // Let go of the application's views (and their pages) while GTK still runs.
        application.reset();
        ui::Window::resetAll();
        // Both observers refer to window, which is destroyed at the end of this block, so they are
        // cleared while it still exists.
        web::WebKitEngine::setActivityObserver(nullptr);
        dispatcher->setBlockObserver(nullptr);
    }
    web::EngineFactory::setMaker(nullptr);
    // The hook holds the loop pointer and a reference to status, so it goes before the loop is
    // released and main returns.
    base::Process::resetExitHook();
    g_main_loop_unref(loop);
    return status;
}

}  // namespace host
