#pragma once

#include <functional>
#include <memory>

#include "props/screens/PropsPageCell.h"

// The base of the portrait gift-pack and discount pages (375 x 667 design screen):
// the daily gift button (placed by the page that shows it), the bottom tip, the
// centred title, the rules and the hidden ended-activity notice. Its pages also
// report their selected sub-menu row (selectBlock) and the switch between day
// welfare and questionnaire (day_selectBlock), which the pane installs after the
// event block. Alone it is the empty page of a menu without one.
class VZPorContentGiftCell : public PropsPageCell {
public:
    using RowBlock = std::function<void(long row)>;

    using PropsPageCell::PropsPageCell;

    const std::shared_ptr<ui::Label>& nosetLabel() const { return nosetLabel_; }
    const std::shared_ptr<ui::Label>& bottomTipLabel() const { return bottomTipLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& ruleLabel() const { return ruleLabel_; }
    const std::shared_ptr<ui::Button>& dayGiftImage() const { return dayGiftImage_; }

    void setSelectBlock(RowBlock block) { selectBlock_ = std::move(block); }
    const RowBlock& selectBlock() const { return selectBlock_; }
    void setDay_selectBlock(RowBlock block) { daySelectBlock_ = std::move(block); }
    const RowBlock& day_selectBlock() const { return daySelectBlock_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<ui::Label> nosetLabel_;
    std::shared_ptr<ui::Label> bottomTipLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> ruleLabel_;
    std::shared_ptr<ui::Button> dayGiftImage_;
    RowBlock selectBlock_;
    RowBlock daySelectBlock_;
};
