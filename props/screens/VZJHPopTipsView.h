#pragma once

#include <functional>
#include <memory>
#include <string>

#include "props/screens/PropsPopUp.h"

namespace ui {
class Label;
}

// A small confirmation over the game (280 x 180 design points): a short text, a
// close button and a "确 定" button, each running the caller's block. The text is
// shown as plain text. Each button queues its work on the main queue: its own block
// first (when set), then cover and pop-up come off; the first press wins, later ones
// do nothing. Callers make one per showing and keep no reference. Main queue only.
class VZJHPopTipsView : public PropsPopUp {
public:
    using Block = std::function<void()>;
    static constexpr ui::Size kDesignSize{280, 180};

    // Builds the subviews for the status-bar orientation now.
    VZJHPopTipsView();

    void setContentString(const std::string& text);
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setSureBlock(Block block) { sureBlock_ = std::move(block); }
    void show();
    // The close button's action: the close block, then the removal.
    void dissmiss();
    // The confirm button's action: the confirm block, then the removal.
    void sureBtnClick();

    const std::shared_ptr<ui::Label>& content() const { return content_; }

private:
    // Queues block (when set), then the removal; once only.
    void finishWith(Block block);

    std::shared_ptr<ui::Label> content_;
    Block closeBlock_;
    Block sureBlock_;
    bool finishing_ = false;
};
