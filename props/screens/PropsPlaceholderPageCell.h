#pragma once

#include <memory>
#include <string>

#include "props/screens/PropsPageCell.h"

namespace ui {
class Label;
}

// The stand-in of a page until its own class registers: shows the menu id it was
// bound with and the title of that menu's page model ("#6  累计充值").
class PropsPlaceholderPageCell : public PropsPageCell {
public:
    explicit PropsPlaceholderPageCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binDataWithEvent(const std::string& menuId, const MenuModels& data) override;
    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;

    // The text shown: "#" and the menu id, then the title when the menu has one.
    std::string text() const;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> label_;
};
