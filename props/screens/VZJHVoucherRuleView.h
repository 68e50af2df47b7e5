#pragma once

#include <memory>
#include <string>

#include "props/screens/PropsPopUp.h"

namespace ui {
class ImageView;
class TextView;
}  // namespace ui

// The rules of a page over the game (360 x 286 design points): a title image, the
// rule text in a box that scrolls when the text is longer, a close button and a
// "确 定" button, both of which only close it (on the main queue). The text comes
// from the server and is shown as plain text. Callers make one per showing and keep
// no reference. Main queue only.
class VZJHVoucherRuleView : public PropsPopUp {
public:
    static constexpr ui::Size kDesignSize{360, 286};

    // Builds the subviews for the status-bar orientation now.
    VZJHVoucherRuleView();

    void setContentString(const std::string& text);
    void show();
    // Both buttons' action: cover and pop-up come off on the main queue.
    void dissmiss();

    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::TextView>& content() const { return content_; }

private:
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::TextView> content_;
};
