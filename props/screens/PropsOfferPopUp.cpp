/*
 * Shows a small card with a title, a theme line and two buttons over a cover in the main window,
 * and runs one of two stored blocks when a button is tapped. The constructor builds the views
 * without frames; show() lays them out, puts them in the window and wires the buttons. Either tap
 * ends in finish(), which takes an entry off the stored pop-up queue, removes the card and cover,
 * and then runs that button's block.
 */
#include "props/screens/PropsOfferPopUp.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"
#include "props/sdk/VZJHTool.h"

namespace {

constexpr ui::Size kDesignSize{295, 150};

std::shared_ptr<ui::Button> makeButton(const std::string& title, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(colour);
    button->layer().cornerRadius = 4;
    return button;
}

}  // namespace

PropsOfferPopUp::PropsOfferPopUp(std::string themeId) : themeId_(std::move(themeId)) {
    setBackgroundColor(ui::Color::white());
    layer().cornerRadius = 8;
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setText("问卷调查");
    titleLabel_->setFont(ui::Font::boldSystemFont(18));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
    detailLabel_ = std::make_shared<ui::Label>();
    detailLabel_->setText("主题 " + themeId_);
    detailLabel_->setFont(ui::Font::systemFont(14));
    detailLabel_->setNumberOfLines(2);
    detailLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(detailLabel_);
    closeBtn_ = makeButton(kCloseTitle, ui::Color::rgb(150, 150, 150));
    addSubview(closeBtn_);
    forwardBtn_ = makeButton(kForwardTitle, ui::Color::rgb(230, 90, 60));
    addSubview(forwardBtn_);
}

void PropsOfferPopUp::show() {
    // Without a window nothing is shown or wired, so neither block runs and the queue keeps its
    // entry.
    auto window = PropsMainWindow::window();
    if (!window) return;
    coverView_ = PropsCover::make(window->bounds());
    // The cover goes in before the card, so the card lies above it.
    window->addSubview(coverView_);
    const ui::Rect frame = PropsMainWindow::isLandscape() ? ui::DesignScale::centredLandscape(kDesignSize)
                                                          : ui::DesignScale::centredPortrait(kDesignSize);
    setFrame(frame);
    const double w = frame.width();
    const double h = frame.height();
    titleLabel_->setFrame({0, 12, w, 26});
    detailLabel_->setFrame({12, 44, w - 24, 44});
    // The buttons sit 10 either side of the middle: on a card 295 wide they span 37.5 to 137.5 and
    // 157.5 to 257.5.
    closeBtn_->setFrame({w / 2 - 110, h - 46, 100, 34});
    forwardBtn_->setFrame({w / 2 + 10, h - 46, 100, 34});
    window->addSubview(shared_from_this());

    // The card owns its buttons, so a strong capture in their actions would form a cycle and keep
    // the card alive.
    auto weak = std::weak_ptr<PropsOfferPopUp>(std::static_pointer_cast<PropsOfferPopUp>(shared_from_this()));
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->finish(self->closeBlock_);
        },
        ui::kControlEventTouchUpInside);
    forwardBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->finish(self->popBlock_);
        },
        ui::kControlEventTouchUpInside);
}

// Drops the first entry that begins with "21-" and its exact duplicates: "21-5", "3-1", "21-7",
// "21-5" becomes "3-1", "21-7". Without a match the store isn't written.
void PropsOfferPopUp::removeOwnEntries() const {
    std::vector<std::string> queue = VZJHTool::popQueue();
    const auto first = std::find_if(queue.begin(), queue.end(),
                                    [](const std::string& entry) { return entry.rfind("21-", 0) == 0; });
    if (first == queue.end()) return;
    // A copy, because std::remove shifts the elements while it compares against this value.
    const std::string own = *first;
    queue.erase(std::remove(queue.begin(), queue.end(), own), queue.end());
    VZJHTool::storePopQueue(queue);
}

void PropsOfferPopUp::finish(const Block& block) {
    // Only the first tap counts, so at most one block runs, and once.
    if (finished_) return;
    finished_ = true;
    // Stored before the block runs, so a block that reads the queue no longer finds the entry.
    removeOwnEntries();
    if (coverView_) coverView_->removeFromSuperview();
    // The block is a reference to a member, so the card must outlive its removal from the window.
    auto keep = shared_from_this();
    removeFromSuperview();
    if (block) block();
}
