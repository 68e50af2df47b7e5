/*
 * Gives page cells their common ground: a clear, unselectable cell, bind calls that do nothing
 * until overridden, and a guarded way to send events up. The request objects are made when first
 * asked for, and the label, notice and button builders return views that the calling page still
 * has to add to its own tree.
 */
#include "props/screens/PropsPageCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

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

// Returns a reference to the member, so each later call hands out the same object, with whatever
// state its requests left in it.
const std::shared_ptr<VZJHPropsGiftsViewModel>& PropsPageCell::viewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
    return viewModel_;
}

const std::shared_ptr<VZEventHandleViewModel>& PropsPageCell::handleModel() {
    if (!handleModel_) handleModel_ = std::make_shared<VZEventHandleViewModel>();
    return handleModel_;
}

void PropsPageCell::setupCell() {
    drawIt();
}

std::shared_ptr<ui::Label> PropsPageCell::makeLabel(ui::Rect frame, const ui::Font& font, ui::Color color,
                                                    ui::TextAlignment alignment, int lines) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    return label;
}

std::shared_ptr<ui::Label> PropsPageCell::makeEndedNotice(ui::Rect frame, double scale) {
    return makeNotice(frame, scale, kEndedNotice);
}

// Font and icon grow together: a scale of 2 gives a 24 point font and a 92 point icon offset by
// -40. The label keeps makeLabel's single line unless the caller changes it, and stays hidden
// until the caller shows it.
std::shared_ptr<ui::Label> PropsPageCell::makeNotice(ui::Rect frame, double scale, const std::string& notice) {
    auto label = makeLabel(frame, ui::Font::namedOrSystem("Helvetica", 12 * scale), ui::Color::rgb(136, 98, 69));
    ui::AttributedString text;
    text.append(ui::AttributedString::withAttachment(
        {ui::Image::named("VADUVIVO.bundle/gifts/voucher_reco_icon"), {0, -20 * scale, 46 * scale, 46 * scale}}));
    text.append(ui::AttributedString(notice));
    label->setAttributedText(text);
    label->setHidden(true);
    return label;
}

// The action holds a bare this, so the button must not outlive the cell; the virtual call reaches
// the page's override.
std::shared_ptr<ui::Button> PropsPageCell::makeDayGiftButton(ui::Rect frame) {
    auto button = std::make_shared<ui::Button>(frame);
    button->addTarget([this](ui::Control&) { dayGiftImageClick(); }, ui::kControlEventTouchUpInside);
    return button;
}
