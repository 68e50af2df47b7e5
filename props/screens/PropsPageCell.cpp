#include "props/screens/PropsPageCell.h"

PropsPageCell::PropsPageCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

void PropsPageCell::binDataWithEvent(const std::string&, const MenuModels&) {}

void PropsPageCell::binDataWithEvent(const std::string&, const MenuModels&, long) {}

void PropsPageCell::sendEvent(long code, const std::any& datum) const {
    if (eventHandlerBlock_) eventHandlerBlock_(code, datum);
}
