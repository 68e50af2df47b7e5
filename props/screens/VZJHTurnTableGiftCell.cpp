#include "props/screens/VZJHTurnTableGiftCell.h"

#include "platform/ui/DesignScale.h"
#include "props/screens/VZJHPropsButton.h"

VZJHTurnTableGiftCell::VZJHTurnTableGiftCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    cellBtn_ = std::make_shared<VZJHPropsButton>();
    cellBtn_->setFrame(ui::DesignScale::L({0, 0, 56, 65}));
    contentView()->addSubview(cellBtn_);
}

void VZJHTurnTableGiftCell::binModel(const Items& item) { cellBtn_->setModel(item); }
