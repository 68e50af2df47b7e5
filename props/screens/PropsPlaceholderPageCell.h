#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "props/screens/PropsPageCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The stand-in of a page until its own class registers: shows the menu id it was
// bound with and the title of that menu's page model ("#6  累计充值"). Where the
// page model holds goods, a button kBuyTitle stands in for the page's buy of the
// first row: a privilege row (8), a limit-buy or large-bill pack (0) or a mall
// entry (7), with the datum those pages send.
class PropsPlaceholderPageCell : public PropsPageCell {
public:
    explicit PropsPlaceholderPageCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binDataWithEvent(const std::string& menuId, const MenuModels& data) override;
    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;

    static constexpr char kBuyTitle[] = "购买";

    // The text shown: "#" and the menu id, then the title when the menu has one.
    std::string text() const;
    const std::shared_ptr<ui::Button>& buyBtn() const { return buyBtn_; }
    void layoutSubviews() override;

private:
    void show(const std::string& menuId, const MenuModels& data, bool mall);

    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Button> buyBtn_;
    // The event the buy button sends, while the page has goods.
    std::optional<std::pair<long, std::any>> purchase_;
};
