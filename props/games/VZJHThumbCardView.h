#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class PropsScreenContainer;

// The card-flip game of the lucky-card page, over the whole key window: one card
// shows the prize and one is empty, both turn face down and shuffle, and the
// player taps the card that holds the prize. A tap sends one flop request
// ("/getprop/luckflop"); the cards ignore further taps until the next shuffle (or
// until the request failed in transport, when nothing was decided); the server
// decides: code 200 is a right guess, which may go on ("继续翻牌"), anything else
// ends the game ("重新开始"). Every reply runs the flop block (the page reloads),
// and a right guess with prizes shows them 3 s later, also after the player closed
// the game, unless the props screen it was shown over has closed by then (its
// close button or a logout). A guess lost in transport turns no card: it says why
// and runs the flop block too (the server may have spent the token). A tap outside
// the enabled cards and the result button closes the game. The owner keeps no
// reference after show(); scheduled steps keep the game until they have run. The
// game and its cover leave with the props screen that was in front at show(). Main
// queue only.
class VZJHThumbCardView : public ui::View {
public:
    using Block = std::function<void()>;
    static constexpr char kContinueTitle[] = "继续翻牌";
    static constexpr char kRestartTitle[] = "重新开始";

    // Lays the views out for the status-bar orientation now.
    VZJHThumbCardView();

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setViewModel(std::shared_ptr<VZJHPropsGiftsViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    // The streaks of the two kinds, kept for the owner; the game does not read them.
    void setBj_progress_bar(int64_t streak) { bj_progress_bar_ = streak; }
    void setZz_progress_bar(int64_t streak) { zz_progress_bar_ = streak; }
    // 1 plays with platinum tokens, anything else with supreme ones; both cards
    // show that kind's back.
    void startWithType(int type);
    void setFlopBlock(Block block) { flopBlock_ = std::move(block); }
    // Covers the key window and starts the intro 0.5 s later.
    void show();

    void cardButtonClick(ui::Button& card);
    void restartButtonClick();
    void dissmiss();

    int cardtype() const { return cardtype_; }
    int64_t bj_progress_bar() const { return bj_progress_bar_; }
    int64_t zz_progress_bar() const { return zz_progress_bar_; }
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::Button>& cardLeft() const { return cardLeft_; }
    const std::shared_ptr<ui::Button>& cardRight() const { return cardRight_; }
    const std::shared_ptr<ui::ImageView>& resultImage() const { return resultImage_; }
    const std::shared_ptr<ui::Button>& restartButton() const { return restartButton_; }
    const std::shared_ptr<ui::Button>& chooseButton() const { return chooseButton_; }

private:
    // Turns the card over to the picture, from the side the configuration's
    // "roation" names ("1": from the bottom, else from the right).
    void animationWithView(ui::Button& card, const std::string& imageStr);
    void startAnimation();
    void cardStart();
    void setCardsEnabled(bool enabled);
    void flopAnswered(const base::Value& reply);
    std::string picture(const char* platinum, const char* supreme) const;
    // Whether the props screen in front at show() has closed since.
    bool screenClosed() const;
    std::shared_ptr<VZJHThumbCardView> self();

    VZJSuperRoleModel userInfo_;
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
    int64_t bj_progress_bar_ = 0;
    int64_t zz_progress_bar_ = 0;
    int cardtype_ = 0;
    Block flopBlock_;
    bool landscape_ = true;
    bool guessing_ = false;  // a guess was sent; cleared by the next shuffle or a failure
    std::weak_ptr<PropsScreenContainer> screen_;
    bool shownOverScreen_ = false;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> cardLeft_;
    std::shared_ptr<ui::Button> cardRight_;
    std::shared_ptr<ui::ImageView> resultImage_;
    std::shared_ptr<ui::Button> restartButton_;
    std::shared_ptr<ui::Button> chooseButton_;
};
