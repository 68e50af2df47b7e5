#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/TableViewCell.h"
#include "props/core/OnlineTimeRule.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// One online-time row of the flop-token shop: "在线N分钟，可获得M个白金令牌。" and a
// claim button that only a claimable rule (is_get 1) can tap; claimed (2) and not
// yet earned (any other) rows show a grey button. A tap reports
// PropsEventLuckFlopClaim with {"good_id": the minutes} to the row's event block.
// Main queue only.
class VZJHLuckFlopSubViewCell : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    using ui::TableViewCell::TableViewCell;

    void binRuleData(const LFTime_rules& rule);
    void getBtnClick();
    // Shows the rule as claimed, untappable ("已领取").
    void showClaimed();
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    const std::optional<LFTime_rules>& model() const { return model_; }
    const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }

protected:
    void setupCell() override;

private:
    std::optional<LFTime_rules> model_;
    std::shared_ptr<ui::Label> contentLabel_;
    std::shared_ptr<ui::Button> getBtn_;
    EventHandlerBlock eventHandlerBlock_;
};
