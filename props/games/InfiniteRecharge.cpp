/*
 * Runs a timed tapping game whose state sits in step_, isStart_, process_ and tapWindowOpen_.
 * drawIt makes the fixed views; each binding then stores the model and rebuilds the wheel, whose
 * selected amount sends its taps to buttonClick. Depending on the state, that method opens the
 * chance pop-up, asks for confirmation or counts the tap. A confirmed game passes through
 * startGame, countDown, startPlay, endPlay and showWin, with request answers moved to the main
 * queue before they touch the page, and reset brings the page back to idle. The base class settles
 * the orientation at compile time.
 */
#include "props/games/InfiniteRecharge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/base/Dispatch.h"
#include "platform/base/FreedMemory.h"
#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHCountdown.h"
#include "props/games/GameImages.h"
#include "props/games/InfiniteCoinRain.h"
#include "props/games/VZJHInfiniteBtn.h"
#include "props/games/VZJHInfiniteRechargePopView.h"
#include "props/games/VZJHInfiniteSuccessView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZJHVoucherRuleView.h"

namespace {

using GameImages::image;
using GameImages::imageView;

// The frames of one orientation, in design points.
struct Frames {
    // The tables below fill these by position, and all are of one type, so a swapped order still
    // compiles. countLabel is relative to countsBg, the others to the page.
    ui::Rect countsBg, countsIcon, buyButton, countLabel, progressBg, ruleBtn, propView, startImg, tipsImg;
    const char* ruleImage;
};

const Frames kLandscapeFrames{{15, 58, 80, 26},   {0, 58, 34, 26},    {75, 58, 26, 26},
                              {20, 2, 40, 24},    {135, 74, 326, 20}, {0, 342, 72, 18},
                              {25, 100, 461, 240}, {200, 180, 94, 50}, {150, 80, 140, 50},
                              "gifts/card_rulebg"};
const Frames kPortraitFrames{{260, 35, 80, 26},  {255, 35, 34, 26},  {320, 35, 26, 26},
                             {20, 2, 40, 24},    {30, 455, 315, 20}, {273, 3, 72, 18},
                             {68, 95, 362, 354}, {135, 180, 94, 50}, {112, 138, 140, 50},
                             "portrait/card_rulebg"};

// The wheel's layout: landscape four a row, then every other in the second row;
// portrait two a row, the first six only.
constexpr size_t kPortraitEntries = 6;

}  // namespace

// The orientation comes from the class, not from the device's current state: the landscape
// instantiation scales with L, the portrait one with P.
template <class Base>
double InfiniteRecharge<Base>::s(double v) {
    return kLandscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

template <class Base>
ui::Rect InfiniteRecharge<Base>::s(const ui::Rect& r) {
    return kLandscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

// A callback that captures the result keeps the page alive until the callback is released. The
// page must already be owned by a shared_ptr, so constructors and the destructor cannot call this.
template <class Base>
std::shared_ptr<InfiniteRecharge<Base>> InfiniteRecharge<Base>::self() {
    return std::static_pointer_cast<InfiniteRecharge>(this->shared_from_this());
}

// Null unless the model, its menu_info and its config are all there. The pointer leads into
// model_, so do not keep it across a binding.
template <class Base>
const IRConfig* InfiniteRecharge<Base>::config() const {
    return model_ && model_->menu_info && model_->menu_info->config ? &*model_->menu_info->config : nullptr;
}

template <class Base>
void InfiniteRecharge<Base>::drawIt() {
    Base::drawIt();
    const Frames& f = kLandscape ? kLandscapeFrames : kPortraitFrames;
    // The order of adding is the stacking order. In landscape the background spans x 15 to 95, the
    // icon 0 to 34 and the buy button 75 to 101, so both must come after it to cover its ends.
    countsBgView_ = imageView("gifts/Infinite_countbg", s(f.countsBg));
    this->addSubview(countsBgView_);
    countsIcon_ = imageView("gifts/Infinite_counticon", s(f.countsIcon));
    this->addSubview(countsIcon_);
    buyButton_ = std::make_shared<ui::Button>(s(f.buyButton));
    buyButton_->setBackgroundImage(image("gifts/Infinite_buy"));
    buyButton_->addTarget([this](ui::Control&) { buyButtonClick(); }, ui::kControlEventTouchUpInside);
    this->addSubview(buyButton_);
    countLabel_ = std::make_shared<ui::Label>(s(f.countLabel));
    countLabel_->setFont(ui::Font::boldSystemFont(12));
    countLabel_->setTextColor(ui::Color::white());
    countLabel_->setTextAlignment(ui::TextAlignment::Center);
    countsBgView_->addSubview(countLabel_);
    progressBg_ = imageView("gifts/Infinite_processimg", s(f.progressBg));
    this->addSubview(progressBg_);
    // Starts with no width; showProgress widens it inside progressBg_ as taps are counted.
    progressImg_ = imageView("gifts/Infinite_process", s({0, 0, 0, 20}));
    progressImg_->setAccessibilityIdentifier("InfiniteRecharge.progressImg");
    progressBg_->addSubview(progressImg_);
    ruleBtn_ = std::make_shared<ui::Button>(s(f.ruleBtn));
    ruleBtn_->setBackgroundImage(image(f.ruleImage));
    ruleBtn_->addTarget([this](ui::Control&) { rulebuttonClick(); }, ui::kControlEventTouchUpInside);
    this->addSubview(ruleBtn_);
    propView_ = std::make_shared<ui::View>(s(f.propView));
    propView_->setUserInteractionEnabled(true);
    this->addSubview(propView_);
    // Has no picture yet: countDown sets one at each of its ticks.
    startImg_ = imageView(nullptr, s(f.startImg));
    startImg_->setAccessibilityIdentifier("InfiniteRecharge.startImg");
    startImg_->setHidden(true);
    this->addSubview(startImg_);
    tipsImg_ = imageView("gifts/Infinite_chooseimage", s(f.tipsImg));
    tipsImg_->setHidden(true);
    this->addSubview(tipsImg_);
    // Not added to the page here. pointAt does that once a wheel holds the selected amount.
    pointImg_ = imageView("gifts/card_choosepointbg", {});
    // weak_from_this is empty while no shared_ptr owns the page, and a rain with an empty page
    // stops at its first tick, so drawIt has to run after the page has its owner.
    coinRain_ = std::make_shared<InfiniteCoinRain>(this->weak_from_this());
    step_ = 1;
    process_ = 0;
    isStart_ = false;
}

// Needs drawIt to have run, as the views are used unchecked. Without a model it still binds: the
// texts become empty, the count shows 0 and the wheel has no buttons. The game's state is not
// touched, so a reload in the middle of a game does not end it.
template <class Base>
void InfiniteRecharge<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data, long) {
    model_ = PropsPageCell::modelFor<VZJHInfiniteRechargeModel>(menuId, data);
    const std::string rule1 = model_ && model_->rule_1 ? *model_->rule_1 : "";
    if constexpr (kLandscape) {
        this->titleLeftLine()->setHidden(true);
        this->titleBottomLine()->setHidden(true);
        this->topTipLabel()->setText(rule1);
    } else {
        this->titleLabel()->setText(model_ && model_->title ? *model_->title : "");
        this->ruleLabel()->setText(rule1);
        this->ruleLabel()->setTextColor(ui::Color::white());
    }
    countLabel_->setAttributedText(ui::AttributedString(
        base::format("%lld", (long long)(config() ? config()->nums : 0)),
        ui::TextAttributes()
            .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(12)))
            .withForegroundColor(ui::Color::rgb(0xFE, 0xFE, 0xFE))
            .withStroke(-2, ui::Color::rgb(0x6A, 0x26, 0x10))));
    buildWheel();
}

template <class Base>
InfiniteRecharge<Base>::~InfiniteRecharge() {
    // The heap keeps the pages of a large wheel's many small blocks after they are
    // freed: they go back to the system once the page has gone with its views.
    if (wheelEntries_ >= kLargeWheel) base::Dispatch::main().async([] { base::FreedMemory::giveBack(); });
}

template <class Base>
void InfiniteRecharge<Base>::buildWheel() {
    // The old wheel goes at once, with the view that holds it, before the new one
    // takes memory; the new one is built in a view of its own off the screen, where
    // adding a button marks nothing, and then takes the old one's place.
    const auto& siblings = this->subviews();
    // Taken while propView_ is still a child, since afterwards the search would not find it.
    // Putting the new wheel at the same index keeps it beneath startImg_ and tipsImg_, which
    // drawIt adds later.
    const size_t place = size_t(std::find(siblings.begin(), siblings.end(), propView_) - siblings.begin());
    propView_->removeFromSuperview();
    const bool largeWheelGone = wheelEntries_ >= kLargeWheel;
    auto wheel = std::make_shared<ui::View>(propView_->frame());
    wheel->setUserInteractionEnabled(true);
    propView_ = wheel;
    wheelEntries_ = 0;
    const std::optional<ui::Point> pointed = fillWheel();
    this->insertSubviewAt(propView_, place);
    // Comes after the insertion because it needs the finished wheel's cell and puts the pointer on
    // top of everything.
    if (pointed) pointAt(*pointed);
    // The new wheel took what it needed of the old one's memory; the rest goes back.
    if (largeWheelGone) base::FreedMemory::giveBack();
}

template <class Base>
std::optional<ui::Point> InfiniteRecharge<Base>::fillWheel() {
    if (!config() || !config()->money_list) return std::nullopt;
    const auto& entries = *config()->money_list;
    const size_t count = kLandscape ? entries.size() : std::min(entries.size(), kPortraitEntries);
    // Each picture looked up once for all the buttons, the lights' turn made once.
    const auto background = image("gifts/Infinite_propsimg");
    const auto lightImage = image("gifts/Infinite_chooselight");
    ui::LayerAnimation turn;
    turn.keyPath = "transform.rotation.z";
    turn.fromValue = 0.0;
    turn.toValue = M_PI;
    turn.duration = 0.4;
    turn.repeatCount = ui::LayerAnimation::kRepeatForever;
    const ui::Rect lightFrame = s({10, 12, 82, 82});
    const int64_t selected = config()->select_money;
    std::optional<ui::Point> pointed;  // the last match carries the pointer
    for (size_t i = 0; i < count; ++i) {
        const ui::Point cell = wheelCell(i);
        auto button = std::make_shared<VZJHInfiniteBtn>(kLandscape ? s({109 * cell.x, 120 * cell.y, 104, 115})
                                                                   : s({145 * cell.x, 118 * cell.y, 104, 115}));
        button->setBackgroundImage(background);
        // Buttons take no touches by default; only a match with the selected amount below turns
        // them on.
        button->setUserInteractionEnabled(false);
        button->name()->setText(entries[i] + "元");
        propView_->addSubview(button);
        ++wheelEntries_;
        // The entries are texts, compared by their integer value. If the amount occurs twice, both
        // buttons are lit, while selectedBtn_, tapTarget_ and the pointer go with the last.
        if (base::intValue(entries[i]) != selected) continue;

        button->setUserInteractionEnabled(true);
        auto light = std::make_shared<ui::ImageView>(lightImage);
        light->setFrame(lightFrame);
        light->layer().addAnimation(turn, "rotateAnimation");
        button->addSubview(light);
        if constexpr (kLandscape) {
            button->addTarget([this](ui::Control&) { buttonClick(); }, ui::kControlEventTouchUpInside);
            selectedBtn_ = button;
            tapTarget_ = button;
        } else {
            light->setUserInteractionEnabled(true);
            selectedBtn_ = light;
            // The overlay is added after its button, with the same frame, so it lies above it and
            // gets the tap. Later buttons do not cover it: cells are 145 by 118 apart and buttons
            // measure 104 by 115.
            auto overlay = std::make_shared<ui::View>(button->frame());
            overlay->setBackgroundColor(ui::Color::clear());
            overlay->setUserInteractionEnabled(true);
            overlay->addGestureRecognizer(
                std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { addGestureRecognizer(); }));
            propView_->addSubview(overlay);
            tapTarget_ = overlay;
        }
        tapTarget_->setAccessibilityIdentifier("InfiniteRecharge.amount");
        pointed = cell;
    }
    return pointed;
}

// In landscape index 3 is column 3 of row 0, index 4 is column 0 of row 1, and index 9 runs on to
// column 5 of row 1. In portrait index 5 is column 1 of row 2.
template <class Base>
ui::Point InfiniteRecharge<Base>::wheelCell(size_t index) {
    if constexpr (kLandscape) return index < 4 ? ui::Point{double(index), 0} : ui::Point{double(index - 4), 1};
    return {double(index % 2), double(index / 2)};
}

template <class Base>
void InfiniteRecharge<Base>::pointAt(ui::Point cell) {
    const double c = cell.x, r = cell.y;
    // Taken off and added again so that it becomes the last subview and lies over the wheel.
    pointImg_->removeFromSuperview();
    this->addSubview(pointImg_);
    const ui::Point origin = kLandscape ? ui::Point{s(129 + 109 * c), s(200)}
                                        : ui::Point{s(162 + 145 * c), s(190 + 118 * r)};
    // In landscape only the animation carries the row: for column 1, row 1 the frame sits at 238,
    // 200 in design points and the nudge starts from 238, 315. In portrait the row is in both.
    const ui::Point from = kLandscape ? ui::Point{s(129 + 109 * c), s(200 + 115 * r)} : origin;
    pointImg_->setFrame({origin.x, origin.y, s(60), s(55)});
    ui::LayerAnimation nudge;
    nudge.keyPath = "position";
    nudge.fromValue = {from.x, from.y};
    nudge.toValue = {from.x + 3, from.y + 3};
    nudge.duration = 0.3;
    nudge.repeatCount = ui::LayerAnimation::kRepeatForever;
    pointImg_->layer().addAnimation(nudge, "positionAnimation");
}

// Step 1 means no tapping window has opened yet; steps 2 and 3 mean the count-down is over. A
// missing config counts as no chances left.
template <class Base>
void InfiniteRecharge<Base>::buttonClick() {
    const int64_t nums = config() ? config()->nums : 0;
    // isStart_ matters here because the reload after a start may bring nums down to 0 while step_
    // is still 1; without it a tap in the count-down would open the chance pop-up.
    if (nums == 0 && step_ == 1 && !isStart_) {
        openChances();
        return;
    }
    if (step_ == 1) {
        // A wheel rebuilt during the confirmation, the request or the count-down has an enabled
        // target again. Its taps end here, so a second game cannot start beside the first.
        if (isStart_) return;
        isStart_ = true;
        delayMethod();
        return;
    }
    // Taps count only while the window is open, whichever target a binding made.
    if (!tapWindowOpen_) return;
    // Step 3 marks that at least one tap was counted; taps are handled alike in steps 2 and 3.
    if (step_ == 2) step_ = 3;
    tipsImg_->setHidden(false);
    base::Dispatch::main().after(kTipSeconds, [self = self()] { self->tipsImg_->setHidden(true); });
    process_ += 1;
    showProgress();
    coinRain_->configJinbiView();
}

template <class Base>
void InfiniteRecharge<Base>::addGestureRecognizer() {
    buttonClick();
}

// Thirty taps fill the bar. In landscape 15 taps give a width of 150 and 29 give 290, then it goes
// to the full 326. In portrait 15 taps give x 6 and width 157.5, and 30 give x 0 and width 315.
// The full widths equal those of progressBg in the frame tables, so change them together.
template <class Base>
void InfiniteRecharge<Base>::showProgress() {
    const double p = double(process_);
    if constexpr (kLandscape) {
        progressImg_->setFrame(p < 30 ? s({0, 0, 10 * p, 20}) : s({0, 0, 326, 20}));
    } else {
        progressImg_->setFrame(p < 30 ? s({12 - 0.4 * p, 0, 315 * p / 30, 20}) : s({0, 0, 315, 20}));
    }
}

// buttonClick has set isStart_ before this. Closing the pop-up must clear it, or every later tap
// in step 1 would be swallowed. The blocks hold the page weakly, so an open pop-up does not keep
// it alive.
template <class Base>
void InfiniteRecharge<Base>::delayMethod() {
    auto confirm = std::make_shared<VZJHPopTipsView>();
    confirm->setContentString(kConfirmText);
    auto weak = std::weak_ptr<InfiniteRecharge>(self());
    confirm->setCloseBlock([weak] {
        if (auto page = weak.lock()) page->isStart_ = false;
    });
    confirm->setSureBlock([weak] {
        // Queued, so the pop-up's own handler returns before the game starts.
        base::Dispatch::main().async([weak] {
            if (auto page = weak.lock()) page->startGame();
        });
    });
    confirm->show();
}

template <class Base>
void InfiniteRecharge<Base>::startGame() {
    setTapTargetEnabled(false);
    // Taken before the request goes out, so that failed and showWin can check a late answer
    // against the login this game began under.
    login_ = PropsLogin();
    // Held strongly by both answers: the page lives until one arrives, even if it has left the
    // screen.
    auto self = this->self();
    this->viewModel()->infinitebrushStartWithRemark(
        "1", this->userInfo(), "/infinitebrush/start",
        [self](const base::Value&) {
            base::Dispatch::main().async([self] {
                // The screen closed while the start ran (its close or a logout): as a
                // close during the count-down, the game never opens its window.
                if (!self->window()) {
                    self->reset();
                    return;
                }
                // Switched off once more, because a binding while the request ran may have built a
                // new, enabled target.
                self->setTapTargetEnabled(false);
                self->sendEvent(PropsEventReload, std::string(kMenuId));
                self->startImg_->setHidden(false);
                self->countDown();
            });
        },
        [self](const base::Value& failure) {
            // No game started: the page is free for the next one, and no end goes out.
            base::Dispatch::main().async([self, failure] { self->failed(failure); });
        });
}

// The tick holds the page weakly, as it only changes a picture. The completion holds it strongly,
// so a game that the server has started still reaches its end report after the page is closed.
template <class Base>
void InfiniteRecharge<Base>::countDown() {
    auto weak = std::weak_ptr<InfiniteRecharge>(self());
    VZJHCountdown::shareInstance().time(
        kCountdownSeconds,
        [weak](double left) {
            if (auto page = weak.lock()) {
                // The time left is cut to a whole number to name the picture: 5.9 would show
                // Infinite_start5.
                page->startImg_->setImage(image(base::format("gifts/Infinite_start%d", int(left))));
            }
        },
        [self = self()](const std::string&) {
            base::Dispatch::main().async([self] {
                self->startImg_->setHidden(true);
                self->setTapTargetEnabled(true);
                // Set before the window opens, since buttonClick would take a tap in step 1 as
                // part of the start and not count it.
                self->step_ = 2;
                self->startPlay();
            });
        },
        kCountdownKey);
}

// Nothing cancels the delayed end. If a reset closes the window first, endPlay finds it closed and
// returns. Keep the count-down longer than the window (6 s against 5 s), or a leftover end could
// close the next game's window.
template <class Base>
void InfiniteRecharge<Base>::startPlay() {
    tapWindowOpen_ = true;
    base::Dispatch::main().after(kWindowSeconds, [self = self()] { self->endPlay(); });
}

template <class Base>
void InfiniteRecharge<Base>::endPlay() {
    // One end per game: only the window that is open closes and reports.
    if (!tapWindowOpen_) return;
    // step_ stays above 1 until reset, so taps made while the answer is awaited fail the window
    // check and cannot begin another game.
    tapWindowOpen_ = false;
    setTapTargetEnabled(false);
    // The count sent is at least 1, even when no tap came.
    if (process_ == 0) process_ = 1;
    auto self = this->self();
    this->viewModel()->infinitebrushStartWithRemark(
        base::format("%lld", (long long)process_), this->userInfo(), "/infinitebrush/end",
        [self](const base::Value& reply) { base::Dispatch::main().async([self, reply] { self->showWin(reply); }); },
        [self](const base::Value& failure) {
            base::Dispatch::main().async([self, failure] { self->failed(failure); });
        });
}

template <class Base>
void InfiniteRecharge<Base>::failed(const base::Value& failure) {
    // Comes before the login check, so the page is freed for a new game even after a logout. reset
    // leaves login_ alone, so the check still sees this game's login.
    reset();
    if (login_.ended()) return;
    // The client's text for a request without an answer, else the refusal's.
    PropsSignedRequest::showFailure(failure.is_string() ? std::optional<std::string>(failure.get<std::string>())
                                                        : PropsSignedRequest::refusalText(failure));
    // A start or end whose answer was lost may have spent a chance all the same.
    this->sendEvent(PropsEventReload, std::string(kMenuId));
}

template <class Base>
void InfiniteRecharge<Base>::showWin(const base::Value& reply) {
    // The game's role logged out while it ended: its win is the server's affair.
    if (login_.ended()) {
        reset();
        return;
    }
    // The multiplier is read from the reply's msg: a selected amount of 30 with a msg of 5 shows
    // 150.
    const int32_t multiplier = base::intValue(base::describeKey(reply, "msg"));
    const int64_t selected = config() ? config()->select_money : 0;
    // The server names both factors: a product past the largest amount shows the
    // largest one of its sign.
    int64_t amount = 0;
    if (__builtin_mul_overflow(selected, int64_t(multiplier), &amount)) {
        // Factors of the same sign overflow upwards, of different signs downwards. Zero needs no
        // case of its own, as a product with zero cannot overflow.
        amount = (selected < 0) == (multiplier < 0) ? std::numeric_limits<int64_t>::max()
                                                    : std::numeric_limits<int64_t>::min();
    }
    auto win = std::make_shared<VZJHInfiniteSuccessView>();
    win->bindModel(base::format("%lld", (long long)amount));
    // The state is cleared only when the pop-up closes; until then the closed window and the step
    // keep taps from having any effect.
    win->setCloseBlock([self = self()] { self->reset(); });
    win->show();
}

// Brings back the state that drawIt sets, with the target enabled and the bar empty. It does not
// stop coins that are still falling or cancel delayed blocks, which have to check the state
// themselves.
template <class Base>
void InfiniteRecharge<Base>::reset() {
    setTapTargetEnabled(true);
    isStart_ = false;
    step_ = 1;
    process_ = 0;
    tapWindowOpen_ = false;
    progressImg_->setFrame(s({0, 0, 0, 20}));
}

// In landscape both members are the same button; in portrait they are the light and the overlay,
// and the overlay is the one that takes the taps. Both are null until a wheel has held the
// selected amount.
template <class Base>
void InfiniteRecharge<Base>::setTapTargetEnabled(bool enabled) {
    if (selectedBtn_) selectedBtn_->setUserInteractionEnabled(enabled);
    if (tapTarget_) tapTarget_->setUserInteractionEnabled(enabled);
}

template <class Base>
void InfiniteRecharge<Base>::buyButtonClick() {
    openChances();
}

// Reached from the buy button, and from a tap on the amount when no chances are left. The pop-up
// gets the model as it stands, which may be null, and its get block asks for a reload through a
// weak pointer.
template <class Base>
void InfiniteRecharge<Base>::openChances() {
    auto pop = std::make_shared<VZJHInfiniteRechargePopView>();
    pop->bindModel(model_);
    pop->setUserInfo(this->userInfo());
    pop->setViewModel(this->viewModel());
    pop->setGetBlock([weak = std::weak_ptr<InfiniteRecharge>(self())] {
        if (auto page = weak.lock()) page->sendEvent(PropsEventReload, std::string(kMenuId));
    });
    pop->show();
}

template <class Base>
void InfiniteRecharge<Base>::rulebuttonClick() {
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->setContentString(config() && config()->rules ? *config()->rules : "");
    rules->show();
}

// The method bodies are in this file, so each base needs its instantiation here, or code using
// that page would not link. Any base other than VZRightViewCell takes the portrait branches.
template class InfiniteRecharge<VZRightViewCell>;
template class InfiniteRecharge<VZPorContentGiftCell>;
