/*
 * Draws a turntable page and takes a draw from the tap to the reward pop-up, for a landscape and a
 * portrait base cell. drawIt() builds the views, and bindWheel() fills them from the server's
 * data. A tap goes through drawPrizes() to the server; the answer comes back on the main queue to
 * drawEnded(), which starts the highlight run, and stopped() ends the draw. In between, drawing_
 * and the disabled buttons keep a second draw out, so every way out of a draw has to reset both.
 * look() supplies what differs between the turntables.
 */
#include "props/mall/MallTurnTable.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZPieceTurnView.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"
#include "props/screens/VZTurnTableGiftView.h"

namespace {

using ui::DesignScale;

constexpr double kSectorWidth = 93;
constexpr double kSectorOffset = 16;
constexpr char kArrowImage[] = "VADUVIVO.bundle/mall/arrow_welfare";
constexpr char kDrawButtonImage[] = "VADUVIVO.bundle/mall/btn_lottery_normal";
// Centre image, centre ring, wheel, content view, the page cell.
constexpr int kTipHostLevels = 4;

// Touches are off unless asked for; the wheel and the centre image, which hold the tappable prize,
// ask for them.
std::shared_ptr<ui::ImageView> imageView(const std::string& name, ui::Rect frame, bool touches = false) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setFrame(frame);
    view->setUserInteractionEnabled(touches);
    return view;
}

}  // namespace

// Scales design points with the factor of this page's orientation. Frames taken from existing
// views are already scaled and must not pass through here again.
template <class Base>
double MallTurnTable<Base>::s(double v) const {
    return kLandscape ? DesignScale::L(v) : DesignScale::P(v);
}

template <class Base>
ui::Rect MallTurnTable<Base>::s(const ui::Rect& r) const {
    return kLandscape ? DesignScale::L(r) : DesignScale::P(r);
}

// Works only while a shared_ptr owns the cell, so not from a constructor. The cast is needed
// because shared_from_this() yields a pointer to a base type.
template <class Base>
std::weak_ptr<MallTurnTable<Base>> MallTurnTable<Base>::weakSelf() {
    return std::static_pointer_cast<MallTurnTable>(this->shared_from_this());
}

// The order matters: the base cell's views come first, then the wheel, whose frame places the
// handle image, the gift panel in landscape and the five-draw button in portrait. bindWheel()
// relies on all these views, so it can run only after this.
template <class Base>
void MallTurnTable<Base>::drawIt() {
    Base::drawIt();
    const Look& lk = look();
    auto content = this->contentView();
    if constexpr (kLandscape) {
        this->cellContentImage()->setImage(ui::Image::named("VADUVIVO.bundle/mall/bg_con_turnable"));
    }
    const auto titleFont = ui::Font::namedOrSystem("Helvetica", s(13));
    const auto textColor = ui::Color::rgb(164, 70, 56);

    turnableBg_ = imageView(lk.wheelImage, s(kLandscape ? ui::Rect{34, 80, 265, 285} : ui::Rect{30, 5, 265, 285}), true);
    content->addSubview(turnableBg_);
    const ui::Rect wheel = turnableBg_->frame();
    floatImg_ = imageView("VADUVIVO.bundle/mall/img_handshank",
                          {wheel.maxX() - s(80), wheel.y() + s(12), s(58), s(52)});
    content->addSubview(floatImg_);

    ui::Rect numsFrame;
    ui::Rect panelFrame;
    ui::Rect fiveFrame;
    if constexpr (kLandscape) {
        const ui::Rect panel = this->cellContentImage()->frame();
        numsFrame = {panel.x() + 2, panel.y() + 2, s(70), s(27)};
        panelFrame = {wheel.maxX() - s(lk.panelRightInset), panel.y() + s(20), s(186), s(198)};
        fiveFrame = {panel.maxX() - s(76), panel.maxY() - s(30), s(68), s(26)};
    } else {
        numsFrame = {s(266), 5, s(70), s(27)};
        panelFrame = s({40, 268, 208, 115});
        fiveFrame = {s(260), wheel.maxY() + s(5), s(68), s(26)};
    }
    welfare_numsBg_ = imageView("VADUVIVO.bundle/mall/frame_welfare_key", numsFrame);
    content->addSubview(welfare_numsBg_);
    welfare_nums_ = Base::makeLabel({s(26), 0, numsFrame.width() - s(26), numsFrame.height()},
                                    ui::Font::namedOrSystem("Helvetica", s(12)), textColor, ui::TextAlignment::Center);
    welfare_numsBg_->addSubview(welfare_nums_);

    welfareBg_ = imageView(kLandscape ? "VADUVIVO.bundle/mall/frame_welfaregift"
                                      : "VADUVIVO.bundle/portrait/frame_welfaregift",
                           panelFrame, true);
    content->addSubview(welfareBg_);
    giftTitle_ = Base::makeLabel(s(kLandscape ? ui::Rect{24, 37, 135, 15} : ui::Rect{12, 8, 190, 15}), titleFont,
                                 ui::Color::rgb(236, 107, 68));
    welfareBg_->addSubview(giftTitle_);
    // Just the first size in landscape: bindWheel() later gives the text view look().contentBound
    // instead. In portrait both sizes are 190 by 100.
    const ui::Size built = kLandscape ? lk.contentBuilt : ui::Size{190, 100};
    giftContent_ = std::make_shared<ui::TextView>(
        ui::Rect{giftTitle_->frame().x(), giftTitle_->frame().maxY(), s(built.width), s(built.height)});
    giftContent_->setEditable(false);
    giftContent_->setBackgroundColor(ui::Color::clear());
    giftContent_->setFont(ui::Font::namedOrSystem("Helvetica", s(10)));
    giftContent_->setTextColor(textColor);
    giftContent_->setTextAlignment(ui::TextAlignment::Left);
    welfareBg_->addSubview(giftContent_);

    const auto makeDrawButton = [&](const char* title, ui::Rect frame, void (MallTurnTable::*action)()) {
        auto button = std::make_shared<ui::Button>(frame);
        button->setTitle(title);
        button->setTitleColor(ui::Color::rgb(143, 62, 13));
        button->titleLabel()->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(11)));
        button->setBackgroundImage(ui::Image::named(kDrawButtonImage), ui::kControlStateNormal);
        button->setBackgroundImage(ui::Image::named(kDrawButtonImage), ui::kControlStateHighlighted);
        // Lifting the finger outside the button counts as a tap too. The target holds a plain
        // this, as the button belongs to the cell's own content.
        button->addTarget([this, action](ui::Control&) { (this->*action)(); },
                          ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside);
        content->addSubview(button);
        return button;
    };
    lotteryBtnfive_ = makeDrawButton("点击五连抽", fiveFrame, &MallTurnTable::lotteryFiveBtnClick);
    // Placed relative to the five-draw button: in landscape to its left with a gap of 86 - 68 = 18
    // design points, in portrait 25 below it.
    const ui::Rect oneFrame = kLandscape ? ui::Rect{fiveFrame.x() - s(86), fiveFrame.y(), s(68), s(26)}
                                         : ui::Rect{fiveFrame.x(), fiveFrame.maxY() + s(25), s(68), s(26)};
    lotteryBtnOne_ = makeDrawButton("点击单抽", oneFrame, &MallTurnTable::lotteryOneBtnClick);

    // The centre views are added after makeWheel() has been given turnableBg_, so they lie above
    // what it puts there.
    run_.setSectors(VZPieceTurnView::makeWheel(turnableBg_, kSectorWidth, s(kSectorOffset), kArrowImage));
    centerMasking_ = imageView("VADUVIVO.bundle/mall/bg_turmable_cmasking",
                               {s(lk.centreOrigin.x), s(lk.centreOrigin.y), s(77), s(77)}, true);
    turnableBg_->addSubview(centerMasking_);
    centerPropsBg_ = imageView(lk.centrePropsImage, centerMasking_->bounds(), true);
    centerMasking_->addSubview(centerPropsBg_);
    centerImg_ = std::make_shared<ui::ImageView>();
    centerImg_->setFrame(s({23, 22, 30, 30}));
    centerImg_->setUserInteractionEnabled(true);
    centerImg_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapCenterImg(); }));
    centerMasking_->addSubview(centerImg_);
}

// Swaps the whole wheel page for the nosetLabel() notice or back. Hiding the containers is enough
// for the views inside them; the daily-gift badge and the tip text are left as they are.
template <class Base>
void MallTurnTable<Base>::setContentHidden(bool hidden) {
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             turnableBg_, floatImg_, welfareBg_, welfare_numsBg_, lotteryBtnOne_, lotteryBtnfive_}) {
        view->setHidden(hidden);
    }
    this->nosetLabel()->setHidden(!hidden);
}

// Returns false when the wheel has no items, with the notice shown. The menu id, badge and tip are
// set before that check, so the daily gift can still be claimed on a page without a wheel.
template <class Base>
bool MallTurnTable<Base>::bindWheel(const Wheel& wheel) {
    menuId_ = wheel.menuId;
    PropsDailyGiftBadge::bindLater(this->dayGiftImage(), wheel.day_gift_get, kLandscape,
                                   PropsDailyGiftBadge::kMallPages);
    if constexpr (kLandscape) {
        this->topTipLabel()->setText(wheel.tip);
    } else {
        this->bottomTips()->setText(wheel.tip);
    }
    if (!wheel.items || wheel.items->empty()) {
        setContentHidden(true);
        return false;
    }
    setContentHidden(false);
    welfare_nums_->setText(std::to_string(wheel.drawsLeft));
    const auto& sectors = run_.sectors();
    // Sectors and items are paired by index, so they are filled only when the counts match;
    // otherwise the sectors keep what they last held.
    if (sectors.size() == wheel.items->size()) {
        for (size_t k = 0; k < sectors.size(); ++k) {
            const Items& item = (*wheel.items)[k];
            sectors[k]->setItem(item);
            sectors[k]->name()->setText(item.name.value_or("") + " * " + std::to_string(item.amount));
            // Cutting a long name in the middle keeps the amount at its end readable.
            sectors[k]->name()->setLineBreakMode(ui::LineBreakMode::TruncatingMiddle);
        }
    }
    centrePrize_ = wheel.centrePrize;
    centerImg_->setImageURL(wheel.centreIcon);
    giftTitle_->setText(wheel.title);
    giftContent_->setText(wheel.rules);
    // Measured at the landscape width of 135 in both orientations. The portrait title is 190 wide
    // and needs no more lines than that, so the height suffices there as well.
    const double measured =
        std::ceil(ui::TextLayout::boundingSize(ui::AttributedString(wheel.title), s(135), giftTitle_->font()).height);
    const ui::Rect title = kLandscape ? ui::Rect{s(24), s(34), s(135), measured + 5}
                                      : ui::Rect{s(12), s(8), s(190), measured + 5};
    giftTitle_->setFrame(title);
    const ui::Size bound = kLandscape ? look().contentBound : ui::Size{190, 100};
    // Follows the title's new frame, so a title of two lines pushes the rules down. In landscape
    // the left edge lands at 24 - 4 = 20 design points.
    giftContent_->setFrame({title.x() - s(4), title.maxY() - s(4), s(bound.width), s(bound.height)});
    return true;
}

// Uses the menu id of the last bindWheel(), so the claim goes to the menu the page shows.
template <class Base>
void MallTurnTable<Base>::dayGiftImageClick() {
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), this->dayGiftImage(),
                               menuId_, kLandscape, PropsDailyGiftBadge::kMallPages);
}

template <class Base>
void MallTurnTable<Base>::lotteryOneBtnClick() {
    drawPrizes("1", kOneDrawStop);
}

template <class Base>
void MallTurnTable<Base>::lotteryFiveBtnClick() {
    drawPrizes("5", kFiveDrawStop);
}

// Switches touches only; drawing_ is a separate flag, and callers change the two together.
template <class Base>
void MallTurnTable<Base>::setDrawButtonsEnabled(bool enabled) {
    lotteryBtnOne_->setUserInteractionEnabled(enabled);
    lotteryBtnfive_->setUserInteractionEnabled(enabled);
}

// Sends the draw and returns at once. The stop step is chosen by the number of draws, not by the
// prizes, so where the highlight ends says nothing about what was won.
template <class Base>
void MallTurnTable<Base>::drawPrizes(const std::string& turns, int stopStep) {
    // One draw at a time: the buttons go off in the tap itself.
    if (drawing_) return;
    drawing_ = true;
    setDrawButtonsEnabled(false);
    tempGiftArray_.clear();
    auto weak = weakSelf();
    this->handleModel()->getpropWelfareWithMenuID(
        menuId_, turns, this->userInfo(), look().drawPath,
        [weak, stopStep](const std::vector<Items>& prizes) {
            // The views and run_ belong to the main queue, so the answer hops there first. The
            // weak pointer is locked only after the hop, since the cell may go away while the
            // block waits.
            base::Dispatch::main().async([weak, prizes, stopStep] {
                if (auto self = weak.lock()) self->drawEnded(prizes, stopStep);
            });
        },
        [weak, login = PropsLogin()](const std::optional<std::string>& text) {
            // login was made when the request was sent, so ended() asks about the role that drew,
            // not about whoever is logged in now.
            base::Dispatch::main().async([weak, login, text] {
                auto self = weak.lock();
                if (!self) return;
                // Released before the login check, or a cell that outlives a logout would keep its
                // buttons dead for the next role.
                self->drawing_ = false;
                self->setDrawButtonsEnabled(true);
                // The role that drew has logged out: its failure is no news for the next.
                if (login.ended()) return;
                PropsSignedRequest::showFailure(text);
                // A draw whose answer was lost may have been drawn all the same.
                self->sendEvent(PropsEventReload, self->menuId_);
            });
        });
}

// Decides how an accepted draw goes on: two early exits release the buttons at once, while the
// normal way leaves them off until the highlight has stopped.
template <class Base>
void MallTurnTable<Base>::drawEnded(const std::vector<Items>& prizes, int stopStep) {
    if (!this->window()) {
        // The screen closed while the draw ran (its close button or a logout): the
        // prizes go by mail; nothing runs or shows.
        drawing_ = false;
        setDrawButtonsEnabled(true);
        return;
    }
    if (prizes.empty()) {
        // An accepted draw without prizes: nothing to show; the reload brings the
        // server's counts.
        drawing_ = false;
        setDrawButtonsEnabled(true);
        this->sendEvent(PropsEventReload, menuId_);
        return;
    }
    // Stored before the run starts, because stopped() gets no arguments and reads the prizes from
    // here.
    tempGiftArray_ = prizes;
    // Held weakly, since run_ is part of the cell and keeps this block: a strong pointer would
    // make the cell own itself.
    run_.start(stopStep, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->stopped();
    });
}

// Runs when the highlight has ended. The reload may bind the wheel anew before the pop-up is
// filled, which does no harm as bindWheel() leaves tempGiftArray_ alone.
template <class Base>
void MallTurnTable<Base>::stopped() {
    drawing_ = false;
    setDrawButtonsEnabled(true);
    this->sendEvent(PropsEventReload, menuId_);
    popView_ = std::make_shared<VZTurnTableGiftView>();
    popView_->binData(tempGiftArray_, look().popUpType);
    popView_->setMoreBlock([] {});
    popView_->show();
}

// Shows the tip of the prize kept by the last bindWheel(); a prize for which forItem() gives no
// tip makes the tap do nothing.
template <class Base>
void MallTurnTable<Base>::tapCenterImg() {
    auto tip = VZFloatTipView::forItem(centrePrize_);
    if (!tip) return;
    // The host is found by counting parents up from centerImg_, so adding or removing a view
    // between it and the cell means changing kTipHostLevels.
    PropsTipPresenter::showBeside(PropsTipPresenter::ancestor(centerImg_, kTipHostLevels), *centerImg_, tip,
                                  kLandscape ? DesignScale::landscapeScale() : DesignScale::portraitScale());
}

// The member bodies are in this source file, so other files can link only against the bases
// instantiated here; a further base cell needs its own line.
template class MallTurnTable<VZPropsRightBaseCell>;
template class MallTurnTable<VZPorContentMallCell>;
