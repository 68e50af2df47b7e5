#include "props/screens/PropsPlaceholderPageCell.h"

#include "platform/ui/Label.h"

PropsPlaceholderPageCell::PropsPlaceholderPageCell(Style style, std::string reuseIdentifier)
    : PropsPageCell(style, std::move(reuseIdentifier)) {
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFont(18));
    label_->setTextColor(ui::Color::rgb(101, 80, 46));
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setNumberOfLines(0);
    contentView()->addSubview(label_);
}

void PropsPlaceholderPageCell::binDataWithEvent(const std::string& menuId, const MenuModels& data) {
    auto model = modelFor<PropsPageHeader>(menuId, data);
    std::string text = "#" + menuId;
    if (model && model->title) text += "  " + *model->title;
    label_->setText(text);
}

void PropsPlaceholderPageCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    binDataWithEvent(menuId, data);
}

std::string PropsPlaceholderPageCell::text() const {
    return label_->text();
}

void PropsPlaceholderPageCell::layoutSubviews() {
    PropsPageCell::layoutSubviews();
    label_->setFrame(contentView()->bounds());
}
