#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableViewCell.h"
#include "props/core/IRPay_rules.h"
#include "props/core/OnlineTimeRule.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One rule row of the recharge-chance pop-up: what the rule asks (minutes online
// or yuan paid in total) and how many chances it grants, with its state as one of
// three pictures (2, 1, anything else). Rows take no taps. Main queue only.
class VZJHVZJHInfiniteSubCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;

    void binTimeRuleData(const IRTime_rules& rule);
    void binPayRuleData(const IRPay_rules& rule);

    const std::optional<IRTime_rules>& timemodel() const { return timemodel_; }
    const std::optional<IRPay_rules>& paymodel() const { return paymodel_; }
    const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<ui::ImageView>& statusImage() const { return statusImage_; }

protected:
    void setupCell() override;

private:
    void showStatus(int64_t isGet);

    std::optional<IRTime_rules> timemodel_;
    std::optional<IRPay_rules> paymodel_;
    std::shared_ptr<ui::Label> contentLabel_;
    std::shared_ptr<ui::ImageView> statusImage_;
};
