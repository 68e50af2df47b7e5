#pragma once

#include <memory>

#include "props/screens/PropsPageCell.h"

namespace ui {
class ImageView;
}

// The base of the landscape mall pages (667 x 375 design screen): the daily gift
// button, the top tip, the page's panel image (set by the page) and the hidden
// ended-activity notice. Alone it is the empty page of a menu without one.
class VZPropsRightBaseCell : public PropsPageCell {
public:
    // The mall pages built on this base lay out on the landscape design screen.
    static constexpr bool kLandscapeMall = true;

    using PropsPageCell::PropsPageCell;

    const std::shared_ptr<ui::Label>& nosetLabel() const { return nosetLabel_; }
    const std::shared_ptr<ui::Label>& topTipLabel() const { return topTipLabel_; }
    const std::shared_ptr<ui::Button>& dayGiftImage() const { return dayGiftImage_; }
    const std::shared_ptr<ui::ImageView>& cellContentImage() const { return cellContentImage_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<ui::Label> nosetLabel_;
    std::shared_ptr<ui::Label> topTipLabel_;
    std::shared_ptr<ui::Button> dayGiftImage_;
    std::shared_ptr<ui::ImageView> cellContentImage_;
};
