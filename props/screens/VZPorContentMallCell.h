#pragma once

#include <memory>

#include "props/screens/PropsPageCell.h"

namespace ui {
class ImageView;
}

// The base of the portrait mall pages (375 x 667 design screen): the bottom panel
// with its tips, the daily gift button and the hidden ended-activity notice. Alone
// it is the empty page of a menu without one.
class VZPorContentMallCell : public PropsPageCell {
public:
    // The mall pages built on this base lay out on the portrait design screen.
    static constexpr bool kLandscapeMall = false;

    using PropsPageCell::PropsPageCell;

    const std::shared_ptr<ui::Button>& dayGiftImage() const { return dayGiftImage_; }
    const std::shared_ptr<ui::Label>& bottomTips() const { return bottomTips_; }
    const std::shared_ptr<ui::ImageView>& bottomBg() const { return bottomBg_; }
    const std::shared_ptr<ui::Label>& nosetLabel() const { return nosetLabel_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<ui::Button> dayGiftImage_;
    std::shared_ptr<ui::Label> bottomTips_;
    std::shared_ptr<ui::ImageView> bottomBg_;
    std::shared_ptr<ui::Label> nosetLabel_;
};
