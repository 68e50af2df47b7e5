#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "props/core/Items.h"
#include "props/screens/PropsPopUp.h"

namespace ui {
class Label;
class ScrollView;
}  // namespace ui

// The pop-up after a granted reward (360 x 286 design points): the fixed message
// that the reward comes by mail, a strip of the granted items (item buttons that
// take no touches; five fit, more scroll sideways), a close button and "确 定".
// Both buttons take it off on the main queue; "确 定" then runs the close block.
// A second show() does nothing. Main queue only.
class VZCommonGiftView : public PropsPopUp {
public:
    using Block = std::function<void()>;
    static constexpr ui::Size kDesignSize{360, 286};
    static constexpr char kMessage[] = "恭喜获得丰厚奖励, 请前往邮件查收。";

    // Builds the panel for the status-bar orientation now.
    VZCommonGiftView();

    // Fills the strip with one item button per item, from its left edge.
    void binData(const std::vector<Items>& items);
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void show();
    // Takes cover and pop-up off on the main queue (the close button's action).
    void dissmiss();
    // The "确 定" button's action: dissmiss(), then the close block.
    void toLimitBuyViewClick();

    const std::shared_ptr<ui::View>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& content() const { return content_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

private:
    std::shared_ptr<ui::View> contentBg_;
    std::shared_ptr<ui::Label> content_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    Block closeBlock_;
    bool shown_ = false;
};
