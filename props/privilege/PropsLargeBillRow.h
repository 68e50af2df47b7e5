#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "props/screens/PropsPackRow.h"

// One pack of the large-bill page, the logic both orientations' rows share: over
// PropsPackRow, the pack's title in the gold lettering on its title strip and the
// buy button, "购买" while the pack can be bought, greyed "已购买" once bought
// (is_buy 1). Main queue only.
class PropsLargeBillRow : public PropsPackRow {
public:
    // What the buy sends: "remarks" and "good_id" the pack's ID, "money" pay_money,
    // "title" title; missing values are left out.
    static base::Value buyData(const List& pack);
    // The pack title's lettering: YouSheBiaoTiHei 16 points (not scaled), filled with
    // the gold pattern, outlined and with a brown shadow.
    static ui::AttributedString styledTitle(const std::string& title);

    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }

protected:
    // Frames in design points of the orientation's design screen.
    struct Look {
        bool landscape;
        const char* titleImage;
        ui::Rect contentBg, titleBg, titleLabel, scrollView, getBtn;
        double prizeStep, prizeWidth, stripExtra;
    };
    PropsLargeBillRow(Style style, std::string reuseIdentifier, const Look& look);

private:
    void placeTitle() override;
    void bindTitle(const List& pack) override;
    std::string buyTitle(const List&) const override { return "购买"; }
    base::Value buyDatum(const List& pack) const override { return buyData(pack); }

    const char* titleImage_;
    ui::Rect titleFrame_;
    std::shared_ptr<ui::ImageView> titleBg_;
};
