/*
 * Builds one mall page in either orientation, picked at compile time by the base class, and
 * carries a draw from the tap to its mail bar. drawIt creates the views and binDataWithEvent
 * refills them at each load. A tap sends the request, the answer reaches drawAnswered on the main
 * queue, the highlight run ends in stopped, and the pop-up leads either to mailClosed or straight
 * into another request. drawing_ is true from the sending until a failure, an early exit in
 * drawAnswered or the end of the run. The button's own switch is separate and can stay off longer,
 * while the pop-up is open.
 */
#include "props/mall/BugTurnTable.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ItemScrollView.h"
#include "platform/ui/Label.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZEventHandleViewModel.h"
#include "props/mall/VZBugDescView.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZPieceTurnView.h"
#include "props/screens/VZTurnTableGiftView.h"

namespace {

using ui::DesignScale;

constexpr double kSectorWidth = 95;
constexpr double kSectorOffset = 5;  // points, not scaled
constexpr double kRuleRowHeight = 25;
// Handed to PropsTipPresenter::ancestor with centerImg_, whose nearest superviews are
// centerMasking_, turnableBg_ and the content view. Nesting the centre picture deeper or shallower
// means changing this count too.
constexpr int kTipHostLevels = 4;
constexpr char kMailText[] = "邮件发送中...";

// touches is passed as true for the images that hold something to tap: the wheel and its centre
// around centerImg_, and the rule panel around its rows.
std::shared_ptr<ui::ImageView> imageView(const std::string& name, ui::Rect frame, bool touches = false) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setFrame(frame);
    view->setUserInteractionEnabled(touches);
    return view;
}

// Every prize listed once per piece, each with a count of 1, as far as the
// pop-up's two rows of five show pieces; a larger amount is listed once with its
// count, so that the listing stays within a few entries a prize, whatever amount
// the reply names. Prizes of no piece are left out.
std::vector<Items> onePerPiece(const std::vector<Items>& prizes) {
    constexpr int64_t kMostPiecesListed = 10;
    std::vector<Items> pieces;
    for (const Items& prize : prizes) {
        // The limit holds for one prize, not for the whole list: an amount of 10 gives ten entries
        // of 1, 11 gives a single entry of 11, and two prizes of 8 give sixteen entries.
        if (prize.amount > kMostPiecesListed) {
            pieces.push_back(prize);
            continue;
        }
        // An amount of zero or below never enters the loop, so the result can be empty even when
        // prizes is not; stopped handles that case.
        for (int64_t i = 0; i < prize.amount; ++i) {
            Items piece = prize;
            piece.amount = 1;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

}  // namespace

// Turns design units into points with the scale of this page's orientation. Values already taken
// from a frame are scaled and must not pass through here again.
template <class Base>
double BugTurnTable<Base>::s(double v) const {
    return kLandscape ? DesignScale::L(v) : DesignScale::P(v);
}

template <class Base>
ui::Rect BugTurnTable<Base>::s(const ui::Rect& r) const {
    return kLandscape ? DesignScale::L(r) : DesignScale::P(r);
}

// The cast is needed because shared_from_this comes from a base class and yields that class's
// pointer. The cell must already be owned by a shared_ptr, so this can't be called from a
// constructor.
template <class Base>
std::weak_ptr<BugTurnTable<Base>> BugTurnTable<Base>::weakSelf() {
    return std::static_pointer_cast<BugTurnTable>(this->shared_from_this());
}

// The base draws first because the code below takes its content view, panel image, labels and
// bottom panel. In landscape the frames build on each other, from the wheel to the counter, the
// rule panel and the draw button, so moving the wheel moves the rest sideways with it.
template <class Base>
void BugTurnTable<Base>::drawIt() {
    Base::drawIt();
    auto content = this->contentView();
    const auto brown = ui::Color::rgb(164, 70, 56);
    const auto helvetica = [this](double size) { return ui::Font::namedOrSystem("Helvetica", s(size)); };

    turnableBg_ = imageView("VADUVIVO.bundle/mall/turnable_bug",
                            s(kLandscape ? ui::Rect{12, 76, 260, 269} : ui::Rect{30, 5, 260, 269}), true);
    content->addSubview(turnableBg_);
    const ui::Rect wheel = turnableBg_->frame();

    ui::Rect numsFrame;
    ui::Rect panelFrame;
    ui::Rect drawFrame;
    // With if constexpr the branch not taken is never instantiated, so the members it names need
    // to exist only on the base that uses them. A plain if would require them on both.
    if constexpr (kLandscape) {
        this->cellContentImage()->setImage(ui::Image::named("VADUVIVO.bundle/mall/bg_conbug_turnable"));
        this->topTipLabel()->setFrame(s({15, 50, 150, 10}));
        topTipRuleLabel_ = Base::makeLabel(s({15, 60, 150, 10}), ui::Font::namedOrSystem("FZCuYuan-M03S", s(8)),
                                           ui::Color::rgb(218, 214, 211), ui::TextAlignment::Left, 0);
        content->addSubview(topTipRuleLabel_);
        const ui::Rect panel = this->cellContentImage()->frame();
        // The 10 here and the 52 in the button's frame are plain points added to frames already
        // scaled; the sizes themselves are scaled.
        numsFrame = {wheel.maxX(), panel.y() + 10, s(145), s(27)};
        panelFrame = {wheel.maxX(), numsFrame.maxY() + s(8), s(180), s(152)};
        drawFrame = {panelFrame.x() + 52, panel.maxY() - s(40), s(74), s(40)};
    } else {
        numsFrame = {s(256), 5, s(80), s(27)};
        panelFrame = s({40, 268, 208, 115});
        drawFrame = s({255, 340, 74, 40});
    }
    welfare_numsBg_ = imageView(kLandscape ? "VADUVIVO.bundle/mall/frame_welfare_nums"
                                           : "VADUVIVO.bundle/mall/frame_welfare_key",
                                numsFrame);
    content->addSubview(welfare_numsBg_);
    // The label's frame is relative to welfare_numsBg_. In portrait it starts 26 units in and is
    // narrowed by as much, so it still ends at the right edge of its background.
    welfare_nums_ = Base::makeLabel(kLandscape ? s({0, 0, 145, 27})
                                               : ui::Rect{s(26), 0, numsFrame.width() - s(26), numsFrame.height()},
                                    helvetica(12), brown, ui::TextAlignment::Center);
    welfare_numsBg_->addSubview(welfare_nums_);

    buggiftBg_ = imageView(kLandscape ? "VADUVIVO.bundle/mall/frame_buggift"
                                      : "VADUVIVO.bundle/portrait/frame_welfaregift",
                           panelFrame, true);
    content->addSubview(buggiftBg_);
    const double W = panelFrame.width();
    const double H = panelFrame.height();
    bugGiftTitle_ = Base::makeLabel({s(6), s(2), W - s(8), s(18)}, helvetica(12), ui::Color::rgb(236, 107, 68));
    buggiftBg_->addSubview(bugGiftTitle_);
    // In design units the landscape panel is 152 high, so the list gets 152 - 83 = 69, a little
    // under three rows of 25. It ends at 87, which leaves room below for the tips at 97 to 119,
    // the mail text at 120 and the mail bar at 130. In portrait only 20 is taken off, leaving 95.
    scrollView_ = std::make_shared<ui::ItemScrollView>(ui::Rect{0, s(18), W, H - s(kLandscape ? 83 : 20)});
    // Holds only until the first binding with prizes, which sets the height from the number of
    // rules.
    scrollView_->setContentSize({W, H});
    buggiftBg_->addSubview(scrollView_);

    // The tips and the mail bar: in the rule panel in landscape, on the bottom
    // panel (in place of its tips) in portrait.
    ui::Rect tipsFrame;
    ui::Rect mailFrame;
    std::shared_ptr<ui::View> mailHost;
    if constexpr (kLandscape) {
        mailHost = buggiftBg_;
        tipsFrame = {s(8), scrollView_->frame().maxY() + s(10), W - s(16), s(22)};
        mailFrame = {s(8), H - s(22), W - s(23), s(11)};
        bugGiftTips_ = Base::makeLabel(tipsFrame, helvetica(9), brown, ui::TextAlignment::Left, 0);
        bugGiftTips_->setText("每隔15秒系统将为您自动领取一次奖励\n请注意查收邮件");
    } else {
        mailHost = this->bottomBg();
        this->bottomTips()->setHidden(true);
        tipsFrame = s({32, 30, 270, 20});
        mailFrame = s({60, 58, 155, 12});
        bugGiftTips_ = Base::makeLabel(tipsFrame, ui::Font::namedOrSystem("FZCuYuan-M03S", s(10)),
                                       ui::Color::rgb(184, 93, 53), ui::TextAlignment::Left, 0);
        bugGiftTips_->setText("每隔15秒系统将为您自动领取一次奖励 请注意查收邮件");
    }
    mailHost->addSubview(bugGiftTips_);
    mailBg_ = imageView("VADUVIVO.bundle/mall/progress_bug", mailFrame);
    // The fill is a subview that grows inside this bar, so clipping keeps it from being drawn past
    // the bar's edges.
    mailBg_->setClipsToBounds(true);
    mailBg_->setHidden(true);
    mailHost->addSubview(mailBg_);
    // Starts with no width; animationMail widens it to the bar's width and sets it back to zero
    // after each sweep.
    progressBg_ = imageView("VADUVIVO.bundle/mall/progress_bug_send", {0, 0, 0, mailFrame.height()});
    mailBg_->addSubview(progressBg_);
    // Sits directly above the bar, its bottom edge on the bar's top: in portrait the bar is at 58
    // and the text at 48, in design units.
    mailTips_ = Base::makeLabel(kLandscape ? ui::Rect{0, mailFrame.y() - s(10), W, s(10)}
                                           : ui::Rect{mailFrame.x(), mailFrame.y() - s(10), mailFrame.width(), s(10)},
                                helvetica(9), brown, ui::TextAlignment::Center);
    mailTips_->setText(kMailText);
    mailTips_->setHidden(true);
    mailHost->addSubview(mailTips_);

    // The button's handler may hold a plain this because the button is a member of the cell.
    // Blocks that wait for a reply, the run or the pop-up take weakSelf instead, since they can
    // outlive the cell.
    lotteryBtn_ = std::make_shared<ui::Button>(drawFrame);
    const auto drawImage = ui::Image::named("VADUVIVO.bundle/mall/btn_lottery_click");
    lotteryBtn_->setBackgroundImage(drawImage, ui::kControlStateNormal);
    lotteryBtn_->setBackgroundImage(drawImage, ui::kControlStateHighlighted);
    // The portrait button fires also when the finger slides off before lifting.
    lotteryBtn_->addTarget([this](ui::Control&) { lotteryBtnClick(); },
                           kLandscape ? ui::kControlEventTouchUpInside
                                      : ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside);
    content->addSubview(lotteryBtn_);

    // The run holds the sector views themselves, so binDataWithEvent fills the same views that the
    // highlight works on.
    run_.setSectors(VZPieceTurnView::makeWheel(turnableBg_, kSectorWidth, kSectorOffset));
    // Centred across the wheel: 92 + 77 / 2 = 130.5, against half of the wheel's 260. The picture
    // inside is centred likewise, 23 + 30 / 2 = 38 against half of 77.
    centerMasking_ = imageView("VADUVIVO.bundle/mall/bg_turmable_cmasking", s({92, 92, 77, 77}), true);
    turnableBg_->addSubview(centerMasking_);
    centerPropsBg_ = imageView("VADUVIVO.bundle/mall/bg_bugwelfareitem", centerMasking_->bounds(), true);
    centerMasking_->addSubview(centerPropsBg_);
    centerImg_ = std::make_shared<ui::ImageView>();
    centerImg_->setFrame(s({23, 23, 30, 30}));
    centerImg_->setUserInteractionEnabled(true);
    centerImg_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapCenterImg(); }));
    centerMasking_->addSubview(centerImg_);
}

// Swaps the page's content for the base's nosetLabel, so one of the two shows at a time. In
// landscape the tips and the mail bar go with buggiftBg_, their parent; in portrait they are on
// the bottom panel and keep their state.
template <class Base>
void BugTurnTable<Base>::setContentHidden(bool hidden) {
    turnableBg_->setHidden(hidden);
    welfare_numsBg_->setHidden(hidden);
    lotteryBtn_->setHidden(hidden);
    buggiftBg_->setHidden(hidden);
    this->nosetLabel()->setHidden(!hidden);
}

// Can be called for another menu's data: then only the badge is touched, and the model and views
// keep what they had. For this page's menu the model is replaced even when the data holds none,
// which ends in the hidden state below.
template <class Base>
void BugTurnTable<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    // The page shows the daily gift as claimed, whatever the menu.
    PropsDailyGiftBadge::applyLook(*this->dayGiftImage(), true, kLandscape, PropsDailyGiftBadge::kMallPages);
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZBugTurnTableModel>(kMenuId, data);
    if constexpr (kLandscape) {
        this->topTipLabel()->setText(model_ ? model_->rule_1.value_or("") : "");
        topTipRuleLabel_->setText(model_ ? model_->rule_2.value_or("") : "");
    }
    // Points into model_ and is null when any level is absent. It is good only as long as model_
    // isn't replaced, so it must not be kept beyond this call.
    const BTList* list = model_ && model_->menu_info && model_->menu_info->list ? &*model_->menu_info->list : nullptr;
    if (!list || !list->items || list->items->empty()) {
        setContentHidden(true);
        return;
    }
    setContentHidden(false);
    welfare_nums_->setText(kLandscape ? "剩余抽奖次数: " + std::to_string(list->bugs_nums)
                                      : std::to_string(list->bugs_nums));
    bugGiftTitle_->setText(list->title.value_or(""));
    const auto& sectors = run_.sectors();
    // Items go to sectors by position, so they are set only when both counts agree. With eight
    // sectors, a list of seven leaves each sector as it was.
    if (sectors.size() == list->items->size()) {
        for (size_t k = 0; k < sectors.size(); ++k) {
            sectors[k]->setType(VZTurnTableGiftView::kOnlineTimeType);
            sectors[k]->setItem((*list->items)[k]);
        }
    }
    centerImg_->setImageURL(list->rare_items ? list->rare_items->icon.value_or("") : "");
    // Rule rows only for the rules in view.
    auto rules = std::make_shared<const std::vector<BTRules>>(list->rules.value_or(std::vector<BTRules>{}));
    const double width = buggiftBg_->frame().width();
    // The scroll view gets the row count and three blocks: one for a row's frame (row 2 starts at
    // 50 units), one that makes a row and one that fills it. The filling block shares ownership of
    // the copied rules, so it still reads valid data after model_ has been replaced.
    scrollView_->setItems(
        {rules->size(),
         [this, width](size_t k) {
             return ui::Rect{0, s(kRuleRowHeight * static_cast<double>(k)), width, s(kRuleRowHeight)};
         },
         [weak = weakSelf()] {
             auto row = std::make_shared<VZBugDescView>();
             // Set once when the row is made and not at each filling. The weak reference keeps a
             // row from holding the cell that owns it.
             row->setEventHandlerBlock([weak](long code, const std::any& datum) {
                 if (auto self = weak.lock()) self->sendEvent(code, datum);
             });
             return std::shared_ptr<ui::View>(row);
         },
         [this, rules](ui::View& view, size_t k) {
             // The cast holds because the block above makes no other kind of view; changing the
             // row type there means changing it here.
             auto& row = static_cast<VZBugDescView&>(view);
             row.setUserInfo(this->userInfo());
             row.setRule((*rules)[k]);
         }});
    // Four rules give 10 + 4 * 25 = 110 units, so the last row can be scrolled clear of the bottom
    // edge by 10.
    scrollView_->setContentSize({width, s(10 + kRuleRowHeight * static_cast<double>(rules->size()))});
}

template <class Base>
void BugTurnTable<Base>::lotteryBtnClick() {
    // A "再抽一次" waiting for its second is the next draw already.
    if (drawing_ || (popView_ && popView_->isActionPending())) return;
    lotteryBtn_->setUserInteractionEnabled(false);
    // Only a tap clears the old prizes here. A repeat from the pop-up goes directly to
    // loadlotteryActionData, and there they stay until drawAnswered replaces them.
    tempGiftArray_.clear();
    loadlotteryActionData();
}

// Entered from the tap and from the pop-up's repeat, so it checks drawing_ and switches the button
// off itself. Both reply blocks move to the main queue before touching the cell, and do nothing if
// it has gone. The login is taken at sending time, so that a failure can be matched to the role
// that drew.
template <class Base>
void BugTurnTable<Base>::loadlotteryActionData() {
    if (drawing_) return;
    drawing_ = true;
    lotteryBtn_->setUserInteractionEnabled(false);
    auto weak = weakSelf();
    this->handleModel()->getpropBugWelfareWithMenuID(
        kMenuId, this->userInfo(),
        [weak](const std::vector<Items>& prizes) {
            base::Dispatch::main().async([weak, prizes] {
                if (auto self = weak.lock()) self->drawAnswered(prizes);
            });
        },
        [weak, login = PropsLogin()](const std::optional<std::string>& text) {
            base::Dispatch::main().async([weak, login, text] {
                auto self = weak.lock();
                if (!self) return;
                // Freed before the login check: returning first would leave the button off and
                // drawing_ set for the next role.
                self->drawing_ = false;
                self->lotteryBtn_->setUserInteractionEnabled(true);
                // The role that drew has logged out: its failure is no news for the next.
                if (login.ended()) return;
                PropsSignedRequest::showFailure(text);
                // A draw whose answer was lost may have been drawn all the same.
                self->sendEvent(PropsEventReload, std::string(kMenuId));
            });
        });
}

// Two early exits end the draw here and must each free drawing_ and the button. On the remaining
// path both stay as they are until the run calls stopped.
template <class Base>
void BugTurnTable<Base>::drawAnswered(const std::vector<Items>& prizes) {
    if (!this->window()) {
        // The screen closed while the draw ran (its close button or a logout): the
        // prizes go by mail; nothing runs or shows.
        drawing_ = false;
        lotteryBtn_->setUserInteractionEnabled(true);
        return;
    }
    if (prizes.empty()) {
        // An accepted draw without prizes: nothing to run or show; the reload
        // brings the server's counts.
        drawing_ = false;
        lotteryBtn_->setUserInteractionEnabled(true);
        this->sendEvent(PropsEventReload, std::string(kMenuId));
        return;
    }
    tempGiftArray_ = onePerPiece(prizes);
    // The stop step is a constant and the prizes aren't passed along, so where the highlight ends
    // says nothing about what was won; the pop-up does that.
    run_.start(kStopStep, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->stopped();
    });
}

// drawing_ is cleared first, or the pop-up's repeat would be turned away by loadlotteryActionData.
// The button stays off while the pop-up is up, and its close block switches it on through
// mailClosed.
template <class Base>
void BugTurnTable<Base>::stopped() {
    drawing_ = false;
    this->sendEvent(PropsEventReload, std::string(kMenuId));
    // Reached when every prize had an amount of zero or less, so onePerPiece kept none. No pop-up
    // opens, hence no close block would switch the button on again.
    if (tempGiftArray_.empty()) {
        lotteryBtn_->setUserInteractionEnabled(true);
        return;
    }
    // Kept as a member because lotteryBtnClick asks the latest pop-up whether a repeat is pending.
    popView_ = std::make_shared<VZTurnTableGiftView>();
    popView_->binData(tempGiftArray_, VZTurnTableGiftView::kOnlineTimeType);
    auto weak = weakSelf();
    popView_->setCloseBlock([weak] {
        if (auto self = weak.lock()) self->mailClosed();
    });
    popView_->setMoreBlock([weak] {
        // "再抽一次" waits a second: the screen may have closed meanwhile (its close
        // button or a logout), and then nothing is drawn.
        auto self = weak.lock();
        if (self && self->window()) self->loadlotteryActionData();
    });
    popView_->show();
}

template <class Base>
void BugTurnTable<Base>::mailClosed() {
    lotteryBtn_->setUserInteractionEnabled(true);
    mailBg_->setHidden(false);
    mailTips_->setHidden(false);
    animationMail(kMailSweeps);
}

// Plays one sweep, then calls itself with one fewer: 3, 2, 1, and then the bar and its text are
// hidden. At 0.5 s each that takes about 1.5 s. The count is tested after the sweep, so 0 or 1
// also plays one.
template <class Base>
void BugTurnTable<Base>::animationMail(int sweeps) {
    auto weak = weakSelf();
    ui::View::animate(
        kMailSweepSeconds,
        [weak] {
            if (auto self = weak.lock()) {
                ui::Rect bar = self->progressBg_->frame();
                bar.size.width = self->mailBg_->frame().width();
                self->progressBg_->setFrame(bar);
            }
        },
        [weak, sweeps](bool) {
            auto self = weak.lock();
            if (!self) return;
            // Done in the completion, outside the animated block, so the fill jumps back to empty
            // and the next sweep starts from the left.
            ui::Rect bar = self->progressBg_->frame();
            bar.size.width = 0;
            self->progressBg_->setFrame(bar);
            if (sweeps - 1 > 0) {
                self->animationMail(sweeps - 1);
            } else {
                self->mailBg_->setHidden(true);
                self->mailTips_->setHidden(true);
            }
        });
}

// Reads the rare item from the model at the time of the tap, so a reload is followed without
// setting the gesture up again. When forItem gives no tip, nothing is shown.
template <class Base>
void BugTurnTable<Base>::tapCenterImg() {
    const BTList* list = model_ && model_->menu_info && model_->menu_info->list ? &*model_->menu_info->list : nullptr;
    auto tip = VZFloatTipView::forItem(list ? list->rare_items : std::nullopt);
    if (!tip) return;
    PropsTipPresenter::showBeside(PropsTipPresenter::ancestor(centerImg_, kTipHostLevels), *centerImg_, tip,
                                  kLandscape ? DesignScale::landscapeScale() : DesignScale::portraitScale());
}

// The member functions are defined in this source file, so only the bases listed here can be
// linked. A page on another base needs its own line.
template class BugTurnTable<VZPropsRightBaseCell>;
template class BugTurnTable<VZPorContentMallCell>;
