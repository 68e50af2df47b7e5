#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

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

// One pack of the large-bill page, the logic both orientations' rows share: the
// pack's title in the gold lettering on its title strip, its prizes as a strip of
// item buttons that take no taps, and the buy button, "购买" while the pack can be
// bought, greyed "已购买" once bought (is_buy 1). A buy sends event 0 with the
// pack's goods through the event block. Main queue only.
class PropsLargeBillRow : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    // What the buy sends: "remarks" and "good_id" the pack's ID, "money" pay_money,
    // "title" title; missing values are left out.
    static base::Value buyData(const List& pack);
    // The pack title's lettering: YouSheBiaoTiHei 16 points (not scaled), filled with
    // the gold pattern, outlined and with a brown shadow.
    static ui::AttributedString styledTitle(const std::string& title);

    void binData(const List& pack);
    void getBtnClick();

    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    const std::optional<List>& listmodel() const { return listmodel_; }

    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

protected:
    // Frames in design points of the orientation's design screen.
    struct Look {
        bool landscape;
        const char* titleImage;
        ui::Rect contentBg, titleBg, titleLabel, scrollView, getBtn;
        double prizeStep, prizeWidth, stripExtra;
    };
    PropsLargeBillRow(Style style, std::string reuseIdentifier, const Look& look);
    void setupCell() override;

private:
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void drawIt();

    Look look_;
    std::optional<List> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
    std::shared_ptr<ui::Button> getBtn_;
};
