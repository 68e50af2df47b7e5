#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "props/core/TCSBList.h"
#include "props/screens/PropsPrizeButtons.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VZJHPropsButton;

// A tier row of the total-charge pages (94 design points high), in both
// orientations, laid out by the status-bar orientation when bound: the title
// (landscape "<activity> <tier title>", portrait "<activity> <total_money>元"), the
// prize strip (item tips on tap) and the claim button, whose look the tier's state
// decides: reached and not claimed, active "领 取"; claimed, grey "已领取"; not
// reached, grey "领 取". The button raises event 2 with {"good_id": full_id}; the
// table owner claims. Main queue only.
class VZTCChildCell : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    static constexpr double kRowHeight = 94;  // design points

    explicit VZTCChildCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binData(const TCSBList& tier);
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    const std::optional<TCSBList>& listmodel() const { return listmodel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ItemScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

    void getBtnClick();

private:
    void setupCell() override;
    void drawIt();
    void clickFixedBtn(const VZJHPropsButton& button) const;

    std::optional<TCSBList> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ItemScrollView> scrollView_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
    std::shared_ptr<ui::Button> getBtn_;
};
