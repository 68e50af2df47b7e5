#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "props/core/HGProp_List.h"
#include "props/screens/PropsPrizeButtons.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VZJHPropsButton;

// A tier card of the holiday welfare pages (155 x 230 design points of the
// status-bar orientation): the tier title written downwards, "累计充值<money>元",
// a two-column strip of prizes (item tips on tap) and the claim button in the
// tier's state (RewardLooks). The button raises event 5 with "1"; the page claims.
// Main queue only.
class VZHolidayChildCell : public ui::CollectionViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    static constexpr char kReuseIdentifier[] = "VZHolidayChildCell";
    static constexpr double kWidth = 155;   // design points
    static constexpr double kHeight = 230;  // design points

    explicit VZHolidayChildCell(ui::Rect frame = {});

    // The title with a line break after every character but the last (characters
    // are code points, so a pair of UTF-16 surrogates stays whole).
    static std::string setVerticalText(const std::string& text);

    void binData(const HGProp_List& tier);
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    void getBtnClick();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& ruleLabel() const { return ruleLabel_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<ui::ItemScrollView>& scrollView() const { return scrollView_; }

private:
    void setupCell() override;

    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> ruleLabel_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<ui::ItemScrollView> scrollView_;
    // The prizes of the tier bound last, which the strip's buttons show.
    std::vector<HGItems> items_;
    PropsPrizeButtons<VZJHPropsButton> prizeButtons_;
};
