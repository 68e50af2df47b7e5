#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "props/screens/PropsPackRow.h"

// One pack of the limit-buy page, the logic both orientations' rows share: over
// PropsPackRow, the pack's name over its countdown on the row background and the buy
// button, "<money>元购买" while the pack can be bought, greyed "已购买" once bought
// (is_buy 1). The countdown itself runs in the page (PropsLimitBuyList), which shows
// its text on the row bound to the pack. Main queue only.
class PropsLimitBuyRow : public PropsPackRow {
public:
    // The countdown key of a pack: "7-", good_id, good_name, "xg".
    static std::string countdownKey(const List& pack);
    // What the buy sends: "remarks" and "good_id" good_id, "money", "title"
    // good_name; missing values are left out.
    static base::Value buyData(const List& pack);

    // The countdown text of the bound pack ("" for none).
    void setCountText(const std::string& text);

    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

protected:
    // Frames in design points of the orientation's design screen.
    struct Look {
        bool landscape;
        const char* background;
        ui::Rect contentBg, titleLabel, countLabel, scrollView, getBtn;
        ui::TextAlignment countAlignment;
        double prizeStep, prizeWidth, stripExtra;
    };
    PropsLimitBuyRow(Style style, std::string reuseIdentifier, const Look& look);

private:
    void placeTitle() override;
    void bindTitle(const List& pack) override;
    std::string buyTitle(const List& pack) const override;
    void showBought() override;
    base::Value buyDatum(const List& pack) const override { return buyData(pack); }

    ui::Rect countFrame_;
    ui::TextAlignment countAlignment_;
    std::shared_ptr<ui::Label> countLabel_;
};
