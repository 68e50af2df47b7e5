#include "tests/app/support/HostSession.h"

#include <gtk/gtk.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/base/Dispatch.h"
#include "platform/host/HostDispatcher.h"
#include "platform/host/HostWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/EngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "tests/support/UiTest.h"

namespace testsupport {

HostSession::HostSession() : dispatcher_(std::make_shared<host::HostDispatcher>()) {}

HostSession::~HostSession() { close(); }

bool HostSession::open(const host::DeviceProfile& profile) {
    if (!gtk_init_check(nullptr, nullptr)) return false;
    base::Dispatch::install(dispatcher_);
    web::EngineFactory::setMaker([] { return std::make_unique<web::WebKitEngine>(); });
    profile.install();
    window_ = std::make_unique<host::HostWindow>(profile);
    dispatcher_->setBlockObserver([this] { window_->setNeedsDisplay(); });
    web::WebKitEngine::setActivityObserver([this] { window_->setNeedsDisplay(); });
    window_->show();
    return true;
}

void HostSession::close() {
    if (!window_) return;
    ui::Application::shared().reset();
    ui::Window::resetAll();
    runFor(0.2);
    web::WebKitEngine::setActivityObserver(nullptr);
    dispatcher_->setBlockObserver(nullptr);
    window_.reset();
    web::EngineFactory::setMaker(nullptr);
}

bool HostSession::runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void HostSession::runFor(double seconds) {
    runUntil([] { return false; }, seconds);
}

bool HostSession::screenshot(const std::string& name) {
    if (!window_) return false;
    auto written = std::make_shared<std::optional<bool>>();
    window_->screenshot(screenshotDir() / (name + ".png"), [written](bool ok) { *written = ok; });
    runUntil([written] { return written->has_value(); }, 10);
    return written->value_or(false);
}

}  // namespace testsupport
