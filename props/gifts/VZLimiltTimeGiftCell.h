#pragma once

#include <memory>

#include "props/core/VZTimeLimitGiftModel.h"
#include "props/screens/VZRightViewCell.h"

class PropsTimeLimitList;

// The landscape time-limited gift page (menu 2) of the gift and discount screens:
// the base page's texts (top tip rule_1, title sized to its text, rules rule_2),
// the offer's countdown and its table of packs (PropsTimeLimitList), the base
// page's notice for an empty offer, and the daily-gift badge. Binds only for its
// own menu id.
class VZLimiltTimeGiftCell : public VZRightViewCell {
public:
    static constexpr char kMenuId[] = "2";

    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZTimeLimitGiftModel>& timeLimitModel() const { return timeLimitModel_; }
    const std::shared_ptr<PropsTimeLimitList>& list() const { return list_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<VZTimeLimitGiftModel> timeLimitModel_;
    std::shared_ptr<PropsTimeLimitList> list_;
};
