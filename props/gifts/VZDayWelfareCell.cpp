#include "props/gifts/VZDayWelfareCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/gifts/PropsDayWelfare.h"

void VZDayWelfareCell::drawIt() {
    VZRightViewCell::drawIt();
    const double k = ui::DesignScale::landscapeScale();
    // The bar starts 85 right of the title's left edge and 55 under its bottom line;
    // the stages stand 25 left of it and 34 under the line.
    const double left = titleLabel()->frame().x() / k;
    const double line = titleBottomLine()->frame().maxY() / k;
    welfare_ = PropsDayWelfare::make(true, std::static_pointer_cast<PropsPageCell>(shared_from_this()),
                                     {topTipLabel(), titleLabel(), ruleLabel(), dayGiftImage(), nosetLabel(),
                                      {left + 85, line + 55, 265, 12}, {left + 85 - 25, line + 34}});
}

void VZDayWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    welfare_->bind(menuId, modelFor<VZJHPropsModel>(menuId, data));
}
