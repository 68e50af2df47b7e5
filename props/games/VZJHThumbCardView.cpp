/*
 * Runs a two-card guessing game as a chain of timed steps on the main queue. After show(),
 * startAnimation turns the faces up and down again, then cardStart shuffles and turns taps on. A
 * tap sends one request; flopAnswered turns the chosen card by the reply, shows the result and,
 * after a right guess, the prizes. The restart button then either leads back to cardStart or
 * closes the view. guessing_ guards the requests, and startWithType must come before show(), since
 * cardtype_ picks the pictures and the token asked for.
 */
#include "props/games/VZJHThumbCardView.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/ZYRSafe.h"
#include "props/games/GameImages.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "sdkkit/DataFormatRules.h"

namespace {

using GameImages::image;

// All times are in seconds. kFaceDownAfter and kShuffleAfter both count from startAnimation, so
// the first shuffle begins 0.5 + 1.0 = 1.5 s after show() and taps come on 2.5 s later, at 4.0 s.
// kResultAfterReply and kPrizesAfterReply both count from the reply, which puts the prizes 1.5 s
// after the result.
constexpr double kIntroDelay = 0.5;
constexpr double kFaceDownAfter = 0.5;
constexpr double kShuffleAfter = 1.0;
constexpr double kSlideSeconds = 0.25;
// Five slides of 0.25 s take 1.25 s, well inside the 2.5 s of kCardsOnAfterShuffle. Raising either
// slide value must keep the product below it, or cards could be tapped while still moving.
constexpr int kSlides = 5;
constexpr double kCardsOnAfterShuffle = 2.5;
constexpr double kResultAfterReply = 1.5;
constexpr double kPrizesAfterReply = 3.0;
constexpr double kReshuffleAfter = 1.0;
constexpr double kTurnSeconds = 0.25;

}  // namespace

VZJHThumbCardView::VZJHThumbCardView() {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    // L scales landscape lengths and P portrait ones. The choice is made once, so the layout does
    // not follow a later rotation.
    auto s = [this](double v) { return landscape_ ? ui::DesignScale::L(v) : ui::DesignScale::P(v); };
    const ui::Rect screen = ui::Screen::bounds();
    const double W = screen.width(), H = screen.height();
    const ui::Size card{s(107), s(188)};
    auto makeCard = [this](ui::Rect frame) {
        auto button = std::make_shared<ui::Button>(frame);
        // Cards start untappable, and cardStart turns them on after the shuffle; a tap during the
        // intro therefore sends no request.
        button->setUserInteractionEnabled(false);
        button->addTarget([this](ui::Control& sender) { cardButtonClick(static_cast<ui::Button&>(sender)); },
                          ui::kControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    if (landscape_) {
        cardLeft_ = makeCard({W / 2 - s(188), s(96), card.width, card.height});
        cardRight_ = makeCard({W / 2 + s(107), s(96), card.width, card.height});
    } else {
        cardLeft_ = makeCard({s(45), H / 2 - s(107), card.width, card.height});
        cardRight_ = makeCard({s(220), H / 2 - s(107), card.width, card.height});
    }
    cardLeft_->setAccessibilityIdentifier("VZJHThumbCardView.cardLeft");
    cardRight_->setAccessibilityIdentifier("VZJHThumbCardView.cardRight");
    const ui::Rect left = cardLeft_->frame();
    // In portrait the banner and the restart button hang on the left card's frame: the banner is
    // 48 high and starts 80 above the card, leaving a gap of 32. The cards must be placed first.
    resultImage_ = std::make_shared<ui::ImageView>(
        landscape_ ? ui::Rect{W / 2 - s(105), s(36), s(210), s(48)}
                   : ui::Rect{(W - s(210)) / 2, left.minY() - s(80), s(210), s(48)});
    resultImage_->setHidden(true);
    addSubview(resultImage_);
    restartButton_ = std::make_shared<ui::Button>(
        landscape_ ? ui::Rect{W / 2 - s(40), H - s(80), s(80), s(40)}
                   : ui::Rect{(W - s(80)) / 2, left.maxY() + s(50), s(80), s(40)});
    // The title is also state: restartButtonClick compares it with kContinueTitle to choose
    // between another round and closing.
    restartButton_->setTitle(kContinueTitle);
    restartButton_->setBackgroundImage(image("gifts/pop_litime_btn"));
    restartButton_->setTitleColor(ui::Color::rgb(143, 62, 13));
    restartButton_->titleLabel()->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(16)));
    restartButton_->setHidden(true);
    restartButton_->setAccessibilityIdentifier("VZJHThumbCardView.restartButton");
    restartButton_->addTarget([this](ui::Control&) { restartButtonClick(); }, ui::kControlEventTouchUpInside);
    addSubview(restartButton_);
}

// Delayed blocks capture this pointer so that the view outlives them. It needs an owning shared
// pointer, so the constructor cannot call it.
std::shared_ptr<VZJHThumbCardView> VZJHThumbCardView::self() {
    return std::static_pointer_cast<VZJHThumbCardView>(shared_from_this());
}

std::string VZJHThumbCardView::picture(const char* platinum, const char* supreme) const {
    // Type 1 means platinum; any other value falls to supreme, matching the remark cardButtonClick
    // sends.
    return cardtype_ == 1 ? platinum : supreme;
}

void VZJHThumbCardView::startWithType(int type) {
    cardtype_ = type;
    const auto back = image(picture("gifts/card_baijin_backbg", "gifts/card_zhizun_backbg"));
    cardLeft_->setBackgroundImage(back);
    cardRight_->setBackgroundImage(back);
}

void VZJHThumbCardView::show() {
    auto window = ui::Window::keyWindow();
    // Without a key window nothing is shown and no animation is scheduled.
    if (!window) return;
    coverView_ = PropsCover::make(window->bounds(), ui::Color::black(0.5));
    const auto screen = PropsScreenContainer::front();
    // screen_ does not keep the screen alive, so an empty screen_ could mean either that it has
    // gone or that there was none. shownOverScreen_ tells the two apart for screenClosed().
    screen_ = screen;
    shownOverScreen_ = screen != nullptr;
    // The cover goes on before the view, so that it lies beneath the cards.
    PropsScreenContainer::putOnWindowOf(screen, *window, coverView_);
    setFrame(window->bounds());
    PropsScreenContainer::putOnWindowOf(screen, *window, shared_from_this());
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { dissmiss(); }));
    base::Dispatch::main().after(kIntroDelay, [self = self()] { self->startAnimation(); });
}

void VZJHThumbCardView::animationWithView(ui::Button& card, const std::string& imageStr) {
    // The key is spelled "roation" in the lookup and must match the configuration. The text "1"
    // flips from the bottom; anything else, including no value, flips from the right.
    const bool fromBottom = DataFormatRules::configurationText("roation") == "1";
    // The transition is added before the picture changes, so that the change itself is what the
    // flip animates.
    card.layer().addAnimation(
        ui::LayerAnimation::transition(ui::LayerAnimation::kTransitionFlip,
                                       fromBottom ? ui::LayerAnimation::kTransitionFromBottom
                                                  : ui::LayerAnimation::kTransitionFromRight,
                                       kTurnSeconds),
        "oglFileAnimation");
    card.setBackgroundImage(image(imageStr));
}

// The intro always shows the empty face on the left and the token face on the right. Both timers
// start now, so the cards are face down 0.5 s before the shuffle begins.
void VZJHThumbCardView::startAnimation() {
    animationWithView(*cardLeft_, picture("gifts/card_baijin_emptybg", "gifts/card_zhizun_emptybg"));
    animationWithView(*cardRight_, picture("gifts/card_baijin", "gifts/card_zhizun"));
    base::Dispatch::main().after(kFaceDownAfter, [self = self()] {
        const std::string back = self->picture("gifts/card_baijin_backbg", "gifts/card_zhizun_backbg");
        self->animationWithView(*self->cardLeft_, back);
        self->animationWithView(*self->cardRight_, back);
    });
    base::Dispatch::main().after(kShuffleAfter, [self = self()] { self->cardStart(); });
}

// Starts every round, the first and each continued one. Only the layers are animated and the
// frames stay put, so after the slides each card stands in its own place again. The shuffle does
// not affect the outcome, which flopAnswered takes from the reply.
void VZJHThumbCardView::cardStart() {
    const ui::Point left = cardLeft_->center(), right = cardRight_->center();
    auto slide = [](ui::Point from, ui::Point to) {
        ui::LayerAnimation a;
        a.keyPath = "position";
        a.fromValue = {from.x, from.y};
        a.toValue = {to.x, to.y};
        a.duration = kSlideSeconds;
        a.repeatCount = kSlides;
        return a;
    };
    cardLeft_->layer().addAnimation(slide(left, right), "positionAnimation");
    cardRight_->layer().addAnimation(slide(right, left), "positionAnimation");
    base::Dispatch::main().after(kCardsOnAfterShuffle, [self = self()] {
        // Clearing guessing_ here, together with turning the cards on, is what opens the next
        // guess after an answered one.
        self->guessing_ = false;
        self->setCardsEnabled(true);
    });
}

void VZJHThumbCardView::setCardsEnabled(bool enabled) {
    cardLeft_->setUserInteractionEnabled(enabled);
    cardRight_->setUserInteractionEnabled(enabled);
}

void VZJHThumbCardView::cardButtonClick(ui::Button& card) {
    // One tap, one request, one token: the cards ignore taps from a guess until the
    // next shuffle, or until its request failed.
    if (guessing_ || !viewModel_) return;
    guessing_ = true;
    // Remembered because the reply turns this card over and restartButtonClick turns it face down
    // again.
    chooseButton_ = std::static_pointer_cast<ui::Button>(card.shared_from_this());
    const PropsLogin login;
    viewModel_->luckFlopGetByRemark(
        cardtype_ == 1 ? "1" : "2", userInfo_,
        [self = self(), login](const base::Value& reply) {
            base::Dispatch::main().async([self, login, reply] {
                // After a logout the guess belongs to a role that has gone: no card
                // turns, no prize shows.
                if (login.ended()) {
                    self->guessing_ = false;
                    return;
                }
                self->flopAnswered(reply);
            });
        },
        [self = self(), login](const std::optional<std::string>& text) {
            // No answer: the player may guess again or leave. The server may have
            // spent the token all the same, so the page shows what it holds.
            base::Dispatch::main().async([self, login, text] {
                self->guessing_ = false;
                if (login.ended()) return;
                PropsSignedRequest::showFailure(text);
                if (self->flopBlock_) self->flopBlock_();
            });
        });
}

// The flop block runs first and for any reply code, so the page refreshes after a wrong guess too.
// Only a code that reads "200" counts as right; every other code shows the empty face and the
// wrong-guess result.
void VZJHThumbCardView::flopAnswered(const base::Value& reply) {
    if (flopBlock_) flopBlock_();
    const bool right = base::describeKey(reply, "code") == "200";
    auto chosen = chooseButton_;
    if (chosen) {
        animationWithView(*chosen, right ? picture("gifts/card_baijin", "gifts/card_zhizun")
                                         : picture("gifts/card_baijin_emptybg", "gifts/card_zhizun_emptybg"));
    }
    base::Dispatch::main().after(kResultAfterReply, [self = self(), right] {
        self->restartButton_->setHidden(false);
        self->resultImage_->setHidden(false);
        // Until now guessing_ alone held off further taps. The cards stay disabled from here until
        // the next shuffle has ended.
        self->setCardsEnabled(false);
        self->resultImage_->setImage(image(right ? "gifts/card_guesscorrect" : "gifts/card_guesserror"));
        self->restartButton_->setTitle(right ? kContinueTitle : kRestartTitle);
    });
    if (!right) return;
    std::vector<Items> prizes;
    // Prizes are read from data.list in the reply. A right guess with an empty list still shows
    // its result, but no prize pop-up.
    const base::Value list = ZYRSafe::zyr_safeArrayForKeyPath(ZYRSafe::zyr_safeDictionaryForKeyPath(reply, "data"), "list");
    for (const auto& entry : list) prizes.push_back(Items::fromJson(entry));
    if (prizes.empty()) return;
    base::Dispatch::main().after(kPrizesAfterReply, [self = self(), prizes] {
        // The screen may have closed during the 3 s wait, and a prize pop-up would then appear
        // over whatever replaced it.
        if (self->screenClosed()) return;
        auto pop = std::make_shared<VZTurnTableGiftView>();
        pop->binData(prizes, VZTurnTableGiftView::kCardFlipType);
        pop->show();
    });
}

// A view shown without a props screen never counts as closed. Otherwise the screen is closed once
// it has been destroyed or is no longer in a window.
bool VZJHThumbCardView::screenClosed() const {
    if (!shownOverScreen_) return false;
    const auto screen = screen_.lock();
    return !screen || !screen->window();
}

void VZJHThumbCardView::restartButtonClick() {
    // Any title but kContinueTitle, which is what a wrong guess leaves, closes the view.
    if (restartButton_->title(ui::kControlStateNormal) != kContinueTitle) {
        dissmiss();
        return;
    }
    base::Dispatch::main().async([self = self()] {
        if (self->chooseButton_) {
            self->animationWithView(*self->chooseButton_,
                                    self->picture("gifts/card_baijin_backbg", "gifts/card_zhizun_backbg"));
        }
        self->resultImage_->setHidden(true);
        self->restartButton_->setHidden(true);
        // The pause lets the card finish its 0.25 s turn to the back before the slides start.
        base::Dispatch::main().after(kReshuffleAfter, [self] { self->cardStart(); });
    });
}

// Removes the views but cancels no timer: pending blocks hold the view and still run after it has
// left the window, so a new delayed step must cope with that.
void VZJHThumbCardView::dissmiss() {
    base::Dispatch::main().async([self = self()] {
        if (self->coverView_) self->coverView_->removeFromSuperview();
        self->removeFromSuperview();
    });
}
