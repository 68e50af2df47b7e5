#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The pay-result notice of the pay centre: the outcome text and two buttons, back
// to the game and on to the channel's box app for the rebate. It carries the
// outcome the centre reports when a button closes it. Main queue.
class JVPayNoticeView : public ui::View {
public:
    struct Error {
        std::string domain;
        long code = 0;
    };
    using Block = std::function<void(const std::optional<Error>& error, const std::string& status)>;

    static constexpr char kGameTitle[] = "返回游戏";
    static constexpr char kApplyTitle[] = "领取返利";

    JVPayNoticeView();

    // First button: removes the notice and runs goToGameBlock (nothing without one).
    void doCancel();
    // Second button: runs goToApplyBlock (nothing without one); the notice stays.
    void doGo();

    std::optional<Error> payError;
    std::string payStatus;
    std::shared_ptr<ui::Label> statusL;
    std::shared_ptr<ui::Button> gameBtn;
    std::shared_ptr<ui::Button> applyBtn;
    Block goToGameBlock;
    Block goToApplyBlock;
};
