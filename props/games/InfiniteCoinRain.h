#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace base {
class TimerSource;
}
namespace ui {
class ImageView;
class View;
}  // namespace ui

// The coin rain of the infinite-recharge page: a counted tap lets 50 small coins
// fall over the page, one every 0.02 s, each rocking as it falls from above the
// page's top edge to its bottom (the k-th for (100 - k) / 100 s). A coin whose fall
// ends while a rain runs is kept to fall again; one that ends after its rain goes.
// A rain runs to its end by itself; it stops early, taking its coins off, when the
// page leaves the screen or goes away, or on stopAnimation(). The page owns the
// rain; the rain holds the page weakly. Main queue only.
class InfiniteCoinRain {
public:
    static constexpr double kTick = 0.02;
    static constexpr int kCoins = 50;
    static constexpr double kCoinSize = 31;  // points

    explicit InfiniteCoinRain(std::weak_ptr<ui::View> page);
    ~InfiniteCoinRain();
    InfiniteCoinRain(const InfiniteCoinRain&) = delete;
    InfiniteCoinRain& operator=(const InfiniteCoinRain&) = delete;

    // Starts a rain unless one runs.
    void configJinbiView();
    // Stops the running rain and takes its falling coins off the page.
    void stopAnimation();

    bool isStop() const { return isStop_; }
    double number() const { return number_; }
    int64_t imageNumber() const { return imageNumber_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& imageArray() const { return imageArray_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& usedImageArray() const { return usedImageArray_; }

private:
    void start();
    void creatRedRain();
    void animationWithImageView(const std::shared_ptr<ui::ImageView>& coin, double seconds);
    // The end of a coin's fall.
    void animationDidStop(const std::shared_ptr<ui::ImageView>& coin);
    void endRain();

    std::weak_ptr<ui::View> page_;
    std::unique_ptr<base::TimerSource> timer_;
    double number_ = 0;
    int64_t imageNumber_ = 0;
    std::vector<std::shared_ptr<ui::ImageView>> imageArray_;
    std::vector<std::shared_ptr<ui::ImageView>> usedImageArray_;
    bool isStop_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards the coins' fall ends
};
