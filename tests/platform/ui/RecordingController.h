#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace testsupport {

// A controller that writes its lifecycle callbacks to a shared log as
// "<name>.<callback>", so tests can compare the order across controllers.
class RecordingController : public ui::ViewController {
public:
    RecordingController(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    void viewDidLoad() override { record("didLoad"); }
    void viewWillAppear(bool) override { record("willAppear"); }
    void viewDidAppear(bool) override { record("didAppear"); }
    void viewWillDisappear(bool) override { record("willDisappear"); }
    void viewDidDisappear(bool) override { record("didDisappear"); }
    void viewWillLayoutSubviews() override { record("willLayout"); }
    void viewDidLayoutSubviews() override { record("didLayout"); }

    const std::string& name() const { return name_; }
    void record(const std::string& what) { log_->push_back(name_ + "." + what); }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// The log of appearance events only (layout passes left out), then cleared.
inline std::vector<std::string> takeAppearanceLog(std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        if (line.find("Layout") == std::string::npos) out.push_back(line);
    }
    log.clear();
    return out;
}

}  // namespace testsupport
