/*
 * Shows the menu id of a model and the title of one of its rows. The bind does not know which of
 * two model classes it was given, so it tries the row lookup for each in turn and leaves the title
 * out when neither yields one.
 */
#include "props/screens/PropsPlaceholderTierCell.h"

#include <optional>
#include <vector>

#include "platform/ui/Label.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZTotalChargeModel.h"

namespace {

// The title of the row at index of a model's list; nothing for an index outside it.
template <typename Model>
std::optional<std::string> tierTitle(const std::shared_ptr<const PropsPageHeader>& header, long index) {
    // The cast gives null both for a null header and for a model of another class, and the next
    // line turns either into no title.
    auto model = std::dynamic_pointer_cast<const Model>(header);
    if (!model || !model->menu_info || !model->menu_info->list) return std::nullopt;
    const auto& rows = *model->menu_info->list;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 3
    // rows, 0 to 2 pass; -1 and 3 give nothing.
    if (index < 0 || index >= static_cast<long>(rows.size())) return std::nullopt;
    return rows[static_cast<size_t>(index)].title;
}

}  // namespace

PropsPlaceholderTierCell::PropsPlaceholderTierCell(Style style, std::string reuseIdentifier)
    : PropsTierCell(style, std::move(reuseIdentifier)) {
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFont(16));
    label_->setTextColor(ui::Color::rgb(101, 80, 46));
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setNumberOfLines(0);
    contentView()->addSubview(label_);
}

void PropsPlaceholderTierCell::bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model,
                                                      long index) {
    // A null model or a missing menu_id leaves just "#".
    std::string text = "#" + (model ? model->menu_id.value_or("") : std::string());
    std::optional<std::string> title = tierTitle<VZJHPropsModel>(model, index);
    if (!title) title = tierTitle<VZTotalChargeModel>(model, index);
    if (title) text += "  " + *title;
    label_->setText(text);
}

std::string PropsPlaceholderTierCell::text() const {
    return label_->text();
}

void PropsPlaceholderTierCell::layoutSubviews() {
    PropsTierCell::layoutSubviews();
    label_->setFrame(contentView()->bounds());
}
