#pragma once

#include <memory>

#include "props/screens/PropsPageCell.h"

namespace ui {
class ImageView;
}

// The base of the landscape gift-pack and discount pages (667 x 375 design screen):
// the daily gift button in the row's bottom-right corner, the top tip, the title
// with its left and bottom lines, the rules and the hidden ended-activity notice.
// Alone it is the empty page of a menu without one.
class VZRightViewCell : public PropsPageCell {
public:
    using PropsPageCell::PropsPageCell;

    const std::shared_ptr<ui::ImageView>& titleLeftLine() const { return titleLeftLine_; }
    const std::shared_ptr<ui::ImageView>& titleBottomLine() const { return titleBottomLine_; }
    const std::shared_ptr<ui::Label>& topTipLabel() const { return topTipLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& ruleLabel() const { return ruleLabel_; }
    const std::shared_ptr<ui::Label>& nosetLabel() const { return nosetLabel_; }
    const std::shared_ptr<ui::Button>& dayGiftImage() const { return dayGiftImage_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<ui::ImageView> titleLeftLine_;
    std::shared_ptr<ui::ImageView> titleBottomLine_;
    std::shared_ptr<ui::Label> topTipLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> ruleLabel_;
    std::shared_ptr<ui::Label> nosetLabel_;
    std::shared_ptr<ui::Button> dayGiftImage_;
};
