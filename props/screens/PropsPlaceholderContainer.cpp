/*
 * Shows a plain panel that lists a screen's menus and marks the chosen one, with a button to close
 * it. showWithIndex puts the cover and then the panel on the main window's root view and announces
 * the opening. dissmiss runs the close blocks and cancels the page timers at once, then leaves the
 * closing notice, the removal of the views and the pop-up queue to a later turn of the main queue.
 */
#include "props/screens/PropsPlaceholderContainer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/base/Dispatch.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHTool.h"
#include "props/core/VZPropsSDK.h"

namespace {

constexpr ui::Size kLandscapeDesign{600, 340};
constexpr ui::Size kPortraitDesign{340, 600};
constexpr double kPopLogicDelay = 1;

// These countdowns are not tied to a page, so dissmiss must leave them running. A new timer that
// has to survive the closing of a screen needs its key in this list.
bool isGlobalKey(std::string_view key) {
    constexpr std::array<std::string_view, 4> global = {VZJHCountdown::kLuckTime, VZJHCountdown::kShopTime,
                                                        VZJHCountdown::kOnlineTimeReport, VZJHCountdown::kBugTime};
    for (std::string_view name : global) {
        if (key == name) return true;
    }
    return false;
}

}  // namespace

PropsPlaceholderContainer::PropsPlaceholderContainer(std::string type, bool landscape)
    : PropsScreenContainer(std::move(type), landscape) {
    setBackgroundColor(ui::Color::white());
    layer().cornerRadius = 8;
    menuLabel_ = std::make_shared<ui::Label>();
    menuLabel_->setNumberOfLines(0);
    menuLabel_->setFont(ui::Font::systemFont(15));
    menuLabel_->setTextColor(ui::Color::rgb(51, 51, 51));
    addSubview(menuLabel_);
    closeBtn_ = std::make_shared<ui::Button>();
    closeBtn_->setTitle(kCloseTitle);
    closeBtn_->setTitleColor(ui::Color::white());
    closeBtn_->setBackgroundColor(ui::Color::rgb(230, 90, 60));
    closeBtn_->layer().cornerRadius = 4;
    addSubview(closeBtn_);
}

// Any type other than "1" and "2" reads as the discount screen.
std::string PropsPlaceholderContainer::screenName() const {
    if (type() == "1") return "礼包";
    if (type() == "2") return "商城";
    return "特惠";
}

std::string PropsPlaceholderContainer::menuText() const {
    std::string text = screenName() + (isLandscape() ? "（横屏）" : "（竖屏）");
    for (size_t i = 0; i < menus_.size(); ++i) {
        const VZJHMenuItem& menu = menus_[i];
        text += "\n";
        // The mark compares positions, not menu ids: index 1 of three menus marks the second line,
        // and an index past the end marks none. The sub-index does not appear in the text.
        text += i == index_ ? "▶ " : "   ";
        text += menu.title.value_or("") + "  " + menu.menu_name.value_or("") + "  #" + menu.menu_id.value_or("");
    }
    return text;
}

void PropsPlaceholderContainer::showWithIndex(size_t index, size_t subIndex) {
    auto window = PropsMainWindow::window();
    auto host = PropsMainWindow::rootView();
    // Without a window or root view nothing is shown or posted, and the indices keep their old
    // values.
    if (!window || !host) return;
    index_ = index;
    subIndex_ = subIndex;

    coverView_ = PropsCover::make(window->bounds());
    // The cover goes in before the panel, so that the panel lies above it.
    host->addSubview(coverView_);
    const ui::Rect frame = isLandscape() ? ui::DesignScale::centredLandscape(kLandscapeDesign)
                                         : ui::DesignScale::centredPortrait(kPortraitDesign);
    setFrame(frame);
    const double margin = 16;
    const ui::Size button{72, 32};
    closeBtn_->setFrame({frame.width() - margin - button.width, margin, button.width, button.height});
    // The action is attached here because weak_from_this is still empty in the constructor. The
    // capture is weak since the panel owns the button, and the cast is needed because the base
    // class supplies the pointer.
    closeBtn_->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = std::static_pointer_cast<PropsPlaceholderContainer>(weak.lock())) self->dissmiss();
        },
        ui::kControlEventTouchUpInside);
    menuLabel_->setText(menuText());
    // The list from the top, as high as its lines need (within the panel).
    const double width = frame.width() - 3 * margin - button.width;
    // For a panel of 600 by 340 the text gets 600 - 48 - 72 = 480 in width, which leaves a margin
    // between it and the button, and at most 340 - 32 = 308 in height.
    const double height = menuLabel_->sizeThatFits({width, frame.height() - 2 * margin}).height;
    menuLabel_->setFrame({margin, margin, width, std::min(height, frame.height() - 2 * margin)});
    host->addSubview(shared_from_this());
    base::NotificationCenter::defaultCenter().post(VZPropsSDK::kOpenPropsNotification, base::Value{{"isopen", "1"}});
}

void PropsPlaceholderContainer::dissmiss() {
    // Set before the blocks run, so a second tap, or a close block that calls dissmiss again, does
    // nothing.
    if (closed_) return;
    closed_ = true;
    if (propsCloseBlock_) propsCloseBlock_(0);
    if (closeBlock_) closeBlock_();
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    std::vector<std::string> pageKeys;
    // Keys are gathered first and cancelled afterwards, so that the dictionary is not changed
    // while the loop walks it.
    for (const auto& [key, timer] : countdown.timerDictionary()) {
        if (!isGlobalKey(key)) pageKeys.push_back(key);
    }
    for (const std::string& key : pageKeys) countdown.cancelTimer(key);

    // Closing the gift screen, type "1", does not go on to the pop-up queue; the other screens do.
    const bool runsQueue = type() != "1";
    // The strong self keeps the panel alive until this block has removed its views, even if a
    // close block above dropped the last other reference.
    base::Dispatch::main().async(
        [self = std::static_pointer_cast<PropsPlaceholderContainer>(shared_from_this()), runsQueue] {
            base::NotificationCenter::defaultCenter().post(VZPropsSDK::kOpenPropsNotification,
                                                           base::Value{{"isopen", "0"}});
            if (self->coverView_) self->coverView_->removeFromSuperview();
            self->removeFromSuperview();
            if (runsQueue) {
                // Started from inside the block, so the delay counts from the removal of the panel
                // and not from the tap.
                base::Dispatch::main().after(kPopLogicDelay, [] { VZJHTool::sharedInstance().popLogic(); });
            }
        });
}
