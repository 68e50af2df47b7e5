#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/TableViewCell.h"
#include "props/core/VZJHShopGiftModel.h"
#include "props/screens/PropsPrizeButtons.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VZJHPropsButton;

// A row of the day-welfare page's coin shop (both orientations, laid out for the
// status-bar orientation when made): the gift's title, its prizes (a tap shows the
// prize's tip, placed by the orientation at the tap) and the exchange button, "兑 换" (event 4 with {"good_id": id}) or,
// for a gift exchanged already, the grey "已兑换", which takes no touches. Main
// queue only.
class VZJHShopGiftCoinCell : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    static constexpr char kReuseIdentifier[] = "VZJHShopGiftCoinCell";
    static constexpr char kExchangeTitle[] = "兑 换";
    static constexpr char kExchangedTitle[] = "已兑换";

    explicit VZJHShopGiftCoinCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binShopData(const VZJHShopGiftModel& gift);
    void getBtnClick();
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    const std::optional<VZJHShopGiftModel>& listmodel() const { return listmodel_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ItemScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

protected:
    void setupCell() override;

private:
    void drawIt();
    void clickFixedBtn(const std::shared_ptr<VZJHPropsButton>& button) const;

    bool landscape_ = true;
    std::optional<VZJHShopGiftModel> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ItemScrollView> scrollView_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
    std::shared_ptr<ui::Button> getBtn_;
};
