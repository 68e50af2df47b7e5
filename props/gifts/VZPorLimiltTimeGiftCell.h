#pragma once

#include <memory>

#include "props/core/VZTimeLimitGiftModel.h"
#include "props/screens/VZPorContentGiftCell.h"

class PropsTimeLimitList;

// The portrait time-limited gift page (menu 2) of the gift and discount screens:
// the base page's texts (title, rules rule_2 styled, bottom tip rule_1 shadowed),
// the offer's countdown and its table of packs (PropsTimeLimitList), the base
// page's notice for an empty offer, and the daily-gift badge. Binds only for its
// own menu id.
class VZPorLimiltTimeGiftCell : public VZPorContentGiftCell {
public:
    static constexpr char kMenuId[] = "2";

    using VZPorContentGiftCell::VZPorContentGiftCell;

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
