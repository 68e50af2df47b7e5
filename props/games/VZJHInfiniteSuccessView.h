#pragma once

#include <functional>
#include <memory>
#include <string>

#include "props/screens/PropsPopUp.h"

namespace ui {
class Label;
}

// What a round of the infinite-recharge game won (300 x 280 design points): "￥"
// and the amount the page formed, a close and a confirm button that both run the
// close block (the page's reset) and take the pop-up off, on the main queue. The
// owner keeps no reference after show(). Main queue only.
class VZJHInfiniteSuccessView : public PropsPopUp {
public:
    using Block = std::function<void()>;
    static constexpr ui::Size kDesignSize{300, 280};

    // Builds the subviews for the status-bar orientation now.
    VZJHInfiniteSuccessView();

    // Shows the amount text after the sign.
    void bindModel(const std::string& amount);
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void show();
    // Both buttons' action.
    void dissmiss();

    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }

private:
    std::shared_ptr<ui::Label> moneyLabel_;
    Block closeBlock_;
    bool closing_ = false;
};
