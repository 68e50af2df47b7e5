/*
 * Puts the core's panel requests on screen by making a panel object for each, filling it and
 * showing it. The badge is the one panel kept between calls: setAgeButton stores it with the
 * platform id, a tap uses that id to ask for the notice, and removeAgeButton drops it. The
 * request's callbacks reach the badge through a weak reference, so a reply may come after the
 * badge has gone.
 */
#include "core/CorePeripheryPanels.h"

#include "core/CoreFailure.h"
#include "core/CoreOverlay.h"
#include "core/CorePanel.h"
#include "core/CoreState.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHEnterGameView.h"
#include "core/VZJHFloatBallAge.h"
#include "core/VZJHGokDataFormat.h"
#include "core/VZJHInitNoticeView.h"
#include "core/VZJHNoticeView.h"
#include "core/VZJHUpdateImageManager.h"
#include "platform/base/Format.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

void CorePeripheryPanels::updateSourceImages() { VZJHUpdateImageManager::shareInstance().updateSourceImages("1"); }

void CorePeripheryPanels::showInitNotice(const base::Value& reply) {
    auto notice = std::make_shared<VZJHInitNoticeView>();
    notice->binData(reply);
    notice->show();
}

void CorePeripheryPanels::openEnterView(const std::string& platformId, EnterBlock handBack) {
    auto chooser = std::make_shared<VZJHEnterGameView>();
    chooser->setEnterBlock(std::move(handBack));
    chooser->showWithPlamId(platformId);
}

void CorePeripheryPanels::setAgeButton(const std::string& platformId) {
    const std::optional<ui::Rect> frame = VZJHFloatBallAge::configuredFrame();
    // Checked before anything is stored, so a repeated call leaves the platform id of the badge
    // already shown unchanged.
    if (!frame || ageBtn_) return;
    platformId_ = platformId;
    // The badge gets this object as its tap delegate through a weak pointer, so the two don't own
    // each other. The object must itself be held by a shared_ptr, or that pointer is empty.
    ageBtn_ = VZJHFloatBallAge::suspendBallAgeWithFrame(*frame, weak_from_this());
    const auto window = CorePanel::mainWindow();
    if (!window) return;
    if (const auto root = window->rootViewController()) {
        // With a root view controller the badge goes into its view, in front of what is there;
        // otherwise straight onto the window.
        root->view()->addSubview(ageBtn_);
        root->view()->bringSubviewToFront(ageBtn_.get());
    } else {
        window->addSubview(ageBtn_);
    }
}

void CorePeripheryPanels::removeAgeButton() {
    if (ageBtn_) ageBtn_->removeFromSuperview();
    ageBtn_.reset();
}

void CorePeripheryPanels::suspendBallAgeDidSelect() { ageBtnClick(); }

void CorePeripheryPanels::ageBtnClick() {
    const std::string url = SVZJHNetworkManager::gameServiceURL(
        base::format(kNoticePath, VZJHGokDataFormat::VZJHGetGameID(), platformId_));
    // If the role report removes the badge before the answer, only the enabling is skipped; the
    // notice or error still appears.
    const std::weak_ptr<VZJHFloatBallAge> badge = ageBtn_;
    // Disabled until the request answers, which the client's timeout makes sure of:
    // a second tap meanwhile would show the notice twice.
    if (auto shown = badge.lock()) shown->setEnabled(false);
    SVZJHNetworkManager::getWithURL(
        url, base::Value(),
        [badge](const std::optional<base::Value>& reply) {
            if (auto shown = badge.lock()) shown->setEnabled(true);
            // No reply at all and a code other than "200" take the same way out; refusalText
            // accepts both.
            if (!reply || base::describeKey(*reply, "code") != "200") {
                coreMessageOverlay().showError(CoreFailure::refusalText(reply));
                return;
            }
            // A reply that carries neither a title nor a text has no notice to show.
            const base::Value data = CoreState::member(*reply, "data");
            // Either one is enough: a reply with a title and an empty content is still shown.
            if (CorePanel::shownText(data, "title").empty() && CorePanel::shownText(data, "content").empty()) {
                coreMessageOverlay().showError(CoreFailure::kServerError);
                return;
            }
            auto notice = std::make_shared<VZJHNoticeView>();
            notice->binData(data);
            notice->show();
        },
        [badge](const std::optional<std::string>& message) {
            if (auto shown = badge.lock()) shown->setEnabled(true);
            coreMessageOverlay().showError(CoreFailure::transportText(message));
        });
}
