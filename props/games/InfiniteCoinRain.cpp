/*
 * A repeating main-queue timer drives the rain, one coin per tick. Each tick takes a coin from the
 * idle list, or makes one when that is empty, moves it to the in-use list and gives its layer a
 * fall and a rocking animation. The end of the fall returns it to the idle list while a rain runs.
 * When the count is used up, coins in the air finish falling; stopAnimation takes them off at
 * once.
 */
#include "props/games/InfiniteCoinRain.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/base/TimerSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace {

constexpr char kFallKey[] = "fallAnimation";
constexpr char kRockKey[] = "rotationAnimation";
constexpr int kPictures = 7;

}  // namespace

InfiniteCoinRain::InfiniteCoinRain(std::weak_ptr<ui::View> page) : page_(std::move(page)) {}

InfiniteCoinRain::~InfiniteCoinRain() { stopAnimation(); }

void InfiniteCoinRain::configJinbiView() {
    if (!timer_) start();
}

// Both ways of ending a rain leave the two coin lists empty, so only the flag and the counters
// need resetting here.
void InfiniteCoinRain::start() {
    isStop_ = false;
    imageNumber_ = 0;
    number_ = 0;
    timer_ = std::make_unique<base::TimerSource>(base::Dispatch::main());
    // The handler holds a raw this; the weak token expires with the rain, so a late tick does
    // nothing.
    timer_->setEventHandler([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) creatRedRain();
    });
    timer_->schedule(kTick, kTick);
    timer_->resume();
}

void InfiniteCoinRain::creatRedRain() {
    auto page = page_.lock();
    if (!page || !page->window()) {
        // The screen closed under the rain.
        stopAnimation();
        return;
    }
    number_ += 1;
    if (number_ > kCoins) {
        endRain();
        return;
    }
    // number_ is a double, so nothing is cut off: the first coin gets 99 / 50 * 0.5 = 0.99 s, the
    // fiftieth 0.5 s.
    const double seconds = (100 - number_) / 50 * 0.5;
    std::shared_ptr<ui::ImageView> coin;
    if (!imageArray_.empty()) {
        coin = imageArray_.front();
        imageArray_.erase(imageArray_.begin());
    } else {
        imageNumber_ += 1;
        coin = std::make_shared<ui::ImageView>(ui::Image::named(
            base::format("VADUVIVO.bundle/gifts/jinbi_rain_%lld.png", (long long)(imageNumber_ % kPictures))));
        coin->setTag(int(imageNumber_));
        coin->setAccessibilityIdentifier("InfiniteCoinRain.coin");
        coin->setUserInteractionEnabled(false);
    }
    animationWithImageView(coin, seconds);
}

// Coins in the air are left on the page. With isStop_ set, the end of each fall only takes its
// coin off.
void InfiniteCoinRain::endRain() {
    if (timer_) timer_->cancel();
    timer_.reset();
    imageArray_.clear();
    usedImageArray_.clear();
    isStop_ = true;
}

void InfiniteCoinRain::animationWithImageView(const std::shared_ptr<ui::ImageView>& coin, double seconds) {
    auto page = page_.lock();
    if (!page) return;
    usedImageArray_.push_back(coin);
    // At least 1, or the modulo below would divide by zero on a page no wider than a coin. A width
    // of 320 gives 289, so x runs from 0 to 288.
    const double room = std::max(1.0, std::floor(page->bounds().width() - kCoinSize));
    const double x = double(base::Random::next32() % uint32_t(room));
    const double bottom = page->bounds().height();
    coin->setFrame({x, -kCoinSize, kCoinSize, kCoinSize});
    page->addSubview(coin);

    ui::LayerAnimation fall;
    fall.keyPath = "position";
    fall.fromValue = {x + kCoinSize / 2, -kCoinSize / 2};
    fall.toValue = {x + kCoinSize / 2, bottom + kCoinSize / 2};
    fall.duration = seconds;
    fall.timing = ui::TimingFunction::easeIn();
    fall.didStop = [this, alive = std::weak_ptr<bool>(alive_), weakCoin = std::weak_ptr<ui::ImageView>(coin)](
                       bool finished) {
        auto fallen = weakCoin.lock();
        // An unfinished stop must not reach animationDidStop, which erases from the list that
        // stopAnimation loops over.
        if (finished && fallen && !alive.expired()) animationDidStop(fallen);
    };
    // The resting frame is already the end of the fall, so the coin does not jump back up when the
    // animation goes.
    coin->setFrame({x, bottom, kCoinSize, kCoinSize});
    coin->layer().addAnimation(fall, kFallKey);

    ui::LayerAnimation rock;
    rock.keyPath = "transform.rotation.z";
    rock.fromValue = -0.2 * M_PI;
    rock.toValue = 0.2 * M_PI;
    // Four repeats, each there and back, make eight legs of seconds / 8: the rocking lasts exactly
    // as long as the fall.
    rock.duration = seconds / 8;
    rock.repeatCount = 4;
    rock.autoreverses = true;
    rock.timing = ui::TimingFunction::easeInEaseOut();
    coin->layer().addAnimation(rock, kRockKey);
}

void InfiniteCoinRain::animationDidStop(const std::shared_ptr<ui::ImageView>& coin) {
    // A coin already idle is not added twice, or two ticks could take the same view.
    if (std::find(imageArray_.begin(), imageArray_.end(), coin) != imageArray_.end()) return;
    coin->layer().removeAllAnimations();
    coin->removeFromSuperview();
    if (isStop_) return;
    usedImageArray_.erase(std::remove(usedImageArray_.begin(), usedImageArray_.end(), coin), usedImageArray_.end());
    imageArray_.push_back(coin);
}

void InfiniteCoinRain::stopAnimation() {
    if (timer_) timer_->cancel();
    timer_.reset();
    for (const auto& coin : usedImageArray_) {
        coin->layer().removeAllAnimations();
        coin->removeFromSuperview();
    }
    imageArray_.clear();
    usedImageArray_.clear();
    isStop_ = true;
}
