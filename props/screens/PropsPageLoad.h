#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "props/core/VZJHPropsGiftsViewModel.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class PropsPageCell;

// The loads a page makes for itself when it is bound (the sponsor page's
// privileges, the questionnaire, the day-welfare coins and lists), which the
// player asked for by choosing the menu. Only the latest load's answers count
// (begin, isCurrent). A load that fails says so while its page is on a window (the
// client's text, or what a refusal tells; once a load), and where the page then
// shows nothing of what the load brings, a retry stands in the place of the page's
// notice: a tap on it hides it and runs the page's loads again. Main queue only.
class PropsPageLoad : public std::enable_shared_from_this<PropsPageLoad> {
public:
    using Token = uint64_t;
    static constexpr char kRetryTitle[] = "加载失败，点击重试";

    // The retry is built hidden beside notice (in its parent, at its frame and in
    // its look); scale turns design points into points.
    static std::shared_ptr<PropsPageLoad> make(const std::shared_ptr<PropsPageCell>& page, const ui::Label& notice,
                                               double scale, std::function<void()> retry);

    // A new load of the page: earlier loads' answers are dropped, the retry goes.
    Token begin();
    bool isCurrent(Token load) const { return load == loads_; }
    // The failure block of the load: on the main queue, while the load is the
    // latest, tells the player and, when blank says the page shows nothing of what
    // the load brings, offers the retry.
    VZJHPropsGiftsViewModel::LoadFailure failure(Token load, std::function<bool()> blank);

    const std::shared_ptr<ui::Button>& retryBtn() const { return retryBtn_; }

private:
    PropsPageLoad(const std::shared_ptr<PropsPageCell>& page, std::function<void()> retry);
    void failed(Token load, const std::optional<std::string>& message, const std::function<bool()>& blank);

    std::weak_ptr<PropsPageCell> page_;
    std::function<void()> retry_;
    std::shared_ptr<ui::Button> retryBtn_;
    Token loads_ = 0;
    Token told_ = 0;  // the load whose failure the player has heard of
};
