/*
 * Dresses a button as an activity tab, with one image and title colour for each state, and keeps
 * the activity it was last given.
 */
#include "props/rewards/VZTCMenuBtn.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

VZTCMenuBtn::VZTCMenuBtn(ui::Rect frame) : ui::Button(frame) {
    setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/btn_tc_unselected"));
    setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/btn_tc_selected"), ui::kControlStateSelected);
    setTitleColor(ui::Color::rgb(103, 81, 48));
    setTitleColor(ui::Color::rgb(85, 53, 61), ui::kControlStateSelected);
    titleLabel()->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", ui::DesignScale::L(12)));
}

void VZTCMenuBtn::setModel(const TCList& activity) {
    // The tab keeps its own copy. A missing title blanks the old caption.
    model_ = activity;
    setTitle(activity.title.value_or(""));
}
