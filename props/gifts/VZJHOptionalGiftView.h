#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "props/core/StateItems.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class ScrollView;
}
class VZJHFixButton;

// The optional-gift chooser of a time-limited pack (320 x 230 design points): the
// options as item buttons, three a row, on the chooser's panel over a dark cover,
// with the round close button at its top right corner. Tapping an option takes
// the chooser off and hands the option (state 2) to the choose block; the close
// button only takes it off. One per pack row, shown again for every choice.
// Main queue only.
class VZJHOptionalGiftView : public PropsPopUp {
public:
    using ChooseBlock = std::function<void(const Optional_Gift& gift)>;

    static constexpr ui::Size kDesignSize{320, 230};

    VZJHOptionalGiftView();

    void setGiftArray(const std::vector<Optional_Gift>& gifts);
    const std::vector<Optional_Gift>& giftArray() const { return giftArray_; }
    void setChooseBlock(ChooseBlock block) { chooseBlock_ = std::move(block); }
    void show();
    void dissmiss();
    void ClickFixView(const VZJHFixButton& button);

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

private:
    void drawIt();

    bool landscape_ = true;
    std::vector<Optional_Gift> giftArray_;
    ChooseBlock chooseBlock_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};
