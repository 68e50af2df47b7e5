#include "props/screens/PropsOfferPopUp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHCountdown.h"
#include "props/sdk/VZJHTool.h"

namespace {

constexpr ui::Size kDesignSize{295, 150};

std::string titleOf(PropsOfferPopUp::Kind kind) {
    switch (kind) {
        case PropsOfferPopUp::Kind::LimitBuy:
            return "等级礼包";
        case PropsOfferPopUp::Kind::LimitTime:
            return "限时特惠";
        case PropsOfferPopUp::Kind::Question:
            return "问卷调查";
    }
    return "";
}

std::string secondsLeft(double remaining) {
    return std::to_string(static_cast<long>(std::ceil(remaining))) + " 秒后关闭";
}

std::shared_ptr<ui::Button> makeButton(const std::string& title, const ui::Color& colour) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->setBackgroundColor(colour);
    button->layer().cornerRadius = 4;
    return button;
}

}  // namespace

PropsOfferPopUp::PropsOfferPopUp(Kind kind, std::string detail) : kind_(kind), detail_(std::move(detail)) {
    setBackgroundColor(ui::Color::white());
    layer().cornerRadius = 8;
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setText(titleOf(kind_));
    titleLabel_->setFont(ui::Font::boldSystemFont(18));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
    detailLabel_ = std::make_shared<ui::Label>();
    detailLabel_->setText(kind_ == Kind::Question    ? "主题 " + detail_
                          : kind_ == Kind::LimitTime ? secondsLeft(kAutoCloseSeconds)
                                                     : detail_);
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
    auto window = PropsMainWindow::window();
    if (!window) return;
    coverView_ = PropsCover::make(window->bounds());
    window->addSubview(coverView_);
    const ui::Rect frame = PropsMainWindow::isLandscape() ? ui::DesignScale::centredLandscape(kDesignSize)
                                                          : ui::DesignScale::centredPortrait(kDesignSize);
    setFrame(frame);
    const double w = frame.width();
    const double h = frame.height();
    titleLabel_->setFrame({0, 12, w, 26});
    detailLabel_->setFrame({12, 44, w - 24, 44});
    closeBtn_->setFrame({w / 2 - 110, h - 46, 100, 34});
    forwardBtn_->setFrame({w / 2 + 10, h - 46, 100, 34});
    window->addSubview(shared_from_this());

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
    if (kind_ == Kind::LimitTime) {
        VZJHCountdown::shareInstance().time(
            kAutoCloseSeconds,
            [weak](double remaining) {
                if (auto self = weak.lock()) {
                    self->detailLabel_->setText(secondsLeft(remaining));
                }
            },
            [weak](const std::string&) {
                if (auto self = weak.lock()) self->finish(self->closeBlock_);
            },
            kAutoCloseKey);
    }
}

void PropsOfferPopUp::removeOwnEntries() const {
    std::vector<std::string> queue = VZJHTool::popQueue();
    std::string own;
    switch (kind_) {
        case Kind::LimitBuy:
            own = "7";
            break;
        case Kind::LimitTime:
            own = "2";
            break;
        case Kind::Question: {
            const auto first = std::find_if(queue.begin(), queue.end(),
                                            [](const std::string& entry) { return entry.rfind("21-", 0) == 0; });
            if (first == queue.end()) return;
            own = *first;
            break;
        }
    }
    queue.erase(std::remove(queue.begin(), queue.end(), own), queue.end());
    VZJHTool::storePopQueue(queue);
}

void PropsOfferPopUp::finish(const Block& block) {
    if (finished_) return;
    finished_ = true;
    if (kind_ == Kind::LimitTime) VZJHCountdown::shareInstance().cancelTimer(kAutoCloseKey);
    removeOwnEntries();
    if (coverView_) coverView_->removeFromSuperview();
    auto keep = shared_from_this();
    removeFromSuperview();
    if (block) block();
}
