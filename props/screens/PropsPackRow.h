#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"
#include "props/core/List.h"
#include "props/screens/PropsPrizeButtons.h"

class VZJHPropsButton;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// One pack of a page's list of purchasable packs, the logic the pack rows share (the
// limit-buy and the large-bill rows): the content plate, the pack's title, its prizes
// as a strip of item buttons that take no taps (kept from bind to bind), and the buy
// button, greyed "已购买" once the pack is bought (is_buy 1); each row adds its own
// views around the title and gives the title's and the buy button's texts. A buy
// sends event 0 with the row's buy datum through the event block. Main queue only.
class PropsPackRow : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    void binData(const List& pack);
    void getBtnClick();

    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    const std::optional<List>& listmodel() const { return listmodel_; }

    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ItemScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

protected:
    // Frames in design points of the orientation's design screen.
    struct Look {
        bool landscape;
        const char* background;  // the content plate's image
        ui::Rect contentBg, titleLabel, scrollView, getBtn;
        double buttonFontSize;  // of the buy button's title while the pack can be bought
        // Prizes every prizeStep, prizeWidth wide; the strip scrolls stripExtra
        // beyond the last.
        double prizeStep, prizeWidth, stripExtra;
        // The prizes take the portrait rows' own layout (VZJHPropsButton::bindModel).
        bool portraitPrizeLayout;
    };
    PropsPackRow(Style style, std::string reuseIdentifier, const Look& look);

    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    bool landscape() const { return look_.landscape; }

    // Adds the title label, made but not yet added, and the row's views around it.
    virtual void placeTitle() = 0;
    // Shows the pack's title.
    virtual void bindTitle(const List& pack) = 0;
    // The buy button's title while the pack can be bought.
    virtual std::string buyTitle(const List& pack) const = 0;
    // The buy button of a bought pack: greyed "已购买", outlined in brown.
    virtual void showBought();
    // What a buy of the pack sends.
    virtual base::Value buyDatum(const List& pack) const = 0;

private:
    void setupCell() override;
    void drawIt();

    Look look_;
    std::optional<List> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ItemScrollView> scrollView_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
    std::shared_ptr<ui::Button> getBtn_;
};
