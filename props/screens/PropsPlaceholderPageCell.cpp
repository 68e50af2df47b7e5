/*
 * Shows a menu id with its page title and, where the bound model has goods, a button that sends a
 * buy event. Both binds go through show, which looks the models up by menu id, rewrites the label
 * and rebuilds purchase_ from nothing. The button's tap handler later reads purchase_ and sends
 * what it finds. Visibility follows purchase_ at the end of show, so a reused cell drops the goods
 * of its previous page.
 */
#include "props/screens/PropsPlaceholderPageCell.h"

#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZResourcesPropsModel.h"
#include "props/screens/PropsEventType.h"

PropsPlaceholderPageCell::PropsPlaceholderPageCell(Style style, std::string reuseIdentifier)
    : PropsPageCell(style, std::move(reuseIdentifier)) {
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFont(18));
    label_->setTextColor(ui::Color::rgb(101, 80, 46));
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setNumberOfLines(0);
    contentView()->addSubview(label_);
    buyBtn_ = std::make_shared<ui::Button>();
    buyBtn_->setTitle(kBuyTitle);
    buyBtn_->setTitleColor(ui::Color::white());
    buyBtn_->setBackgroundColor(ui::Color::rgb(214, 120, 46));
    buyBtn_->layer().cornerRadius = 6;
    buyBtn_->setHidden(true);
    // The handler looks at purchase_ when the tap comes, not when it is made, so one target serves
    // later binds too.
    buyBtn_->addTarget(
        [this](ui::Control&) {
            if (purchase_) sendEvent(purchase_->first, purchase_->second);
        },
        ui::kControlEventTouchUpInside);
    contentView()->addSubview(buyBtn_);
}

void PropsPlaceholderPageCell::binDataWithEvent(const std::string& menuId, const MenuModels& data) {
    show(menuId, data, true);
}

// The sub-view index is not used: whatever it is, the goods come from the first row of the list.
void PropsPlaceholderPageCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    show(menuId, data, false);
}

void PropsPlaceholderPageCell::show(const std::string& menuId, const MenuModels& data, bool mall) {
    auto model = modelFor<PropsPageHeader>(menuId, data);
    std::string text = "#" + menuId;
    if (model && model->title) text += "  " + *model->title;
    label_->setText(text);

    // The branches below set purchase_ just when they find goods, so without this reset the
    // previous page's purchase would stay on sale.
    purchase_.reset();
    const int64_t number = base::integerValue(menuId);
    if (mall) {
        auto entries = modelFor<VZResourcesPropsModel>(menuId, data);
        if (entries && entries->menu_info && entries->menu_info->list && !entries->menu_info->list->empty()) {
            // The std::any holds the list's own element type, so the receiver must cast to exactly
            // that type.
            purchase_.emplace(PropsEventMallBuy, entries->menu_info->list->front());
        }
    } else if (auto goods = modelFor<VZJHPropsModel>(menuId, data); goods && number != 9 && goods->menu_info &&
                                                                     goods->menu_info->list &&
                                                                     !goods->menu_info->list->empty()) {
        const List& row = goods->menu_info->list->front();
        // Menu "4" sends a map from "4" to its row, while menu "6" sends the flat value below;
        // menu 9 has been ruled out above and gets no button.
        if (number >= 3 && number <= 5) {
            purchase_.emplace(PropsEventPrivilegeBuy, std::map<std::string, List>{{menuId, row}});
        } else {
            // The fallbacks apply to missing fields, not to empty ones: a row without good_id
            // sends its ID, but a good_id present as "" is sent as "".
            const std::string goodId = row.good_id.value_or(row.ID.value_or(""));
            purchase_.emplace(PropsEventBuy, base::Value{{"good_id", goodId},
                                                         {"remarks", goodId},
                                                         {"title", row.good_name.value_or(row.title.value_or(""))},
                                                         {"money", row.money.value_or(row.pay_money.value_or(""))}});
        }
    }
    buyBtn_->setHidden(!purchase_);
}

std::string PropsPlaceholderPageCell::text() const {
    return label_->text();
}

void PropsPlaceholderPageCell::layoutSubviews() {
    PropsPageCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    label_->setFrame(bounds);
    const ui::Size button{96, 36};
    // Centred across and starting 24 points below the middle: in bounds of 400 x 300 the button
    // lies at x 152, y 174.
    buyBtn_->setFrame({(bounds.width() - button.width) / 2, bounds.height() / 2 + 24, button.width, button.height});
}
