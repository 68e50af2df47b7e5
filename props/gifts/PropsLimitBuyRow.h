#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TableViewCell.h"
#include "props/core/List.h"
#include "props/screens/PropsPrizeButtons.h"

class VZJHPropsButton;

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// One pack of the limit-buy page, the logic both orientations' rows share: the
// pack's name over its countdown on the row background, its prizes as a strip of
// item buttons that take no taps, and the buy button, "<money>元购买" while the pack
// can be bought, greyed "已购买" once bought (is_buy 1). The countdown itself runs
// in the page (PropsLimitBuyList), which shows its text on the row bound to the
// pack. A buy sends event 0 with the pack's goods through the event block.
// Main queue only.
class PropsLimitBuyRow : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    // The countdown key of a pack: "7-", good_id, good_name, "xg".
    static std::string countdownKey(const List& pack);
    // What the buy sends: "remarks" and "good_id" good_id, "money", "title"
    // good_name; missing values are left out.
    static base::Value buyData(const List& pack);

    void binData(const List& pack);
    // The countdown text of the bound pack ("" for none).
    void setCountText(const std::string& text);
    void getBtnClick();

    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    const std::optional<List>& listmodel() const { return listmodel_; }

    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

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
    void setupCell() override;

private:
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void drawIt();
    void showBought();

    Look look_;
    std::optional<List> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
    std::shared_ptr<ui::Button> getBtn_;
};
