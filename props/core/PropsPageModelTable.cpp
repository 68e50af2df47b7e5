#include "props/core/PropsPageModelTable.h"

#include <cstdint>

#include "props/core/VZBugTurnTableModel.h"
#include "props/core/VZHolidayGiftModel.h"
#include "props/core/VZJHInfiniteRechargeModel.h"
#include "props/core/VZJHLuckFlopModel.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZOnlineTimeModel.h"
#include "props/core/VZResourcesPropsModel.h"
#include "props/core/VZSuperTurnTableModel.h"
#include "props/core/VZTimeLimitGiftModel.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/core/VZTurnTablePropsModel.h"

namespace {

template <class Model>
std::shared_ptr<PropsPageHeader> make(const base::Value& data) {
    return std::make_shared<Model>(Model::fromJson(data));
}

struct Row {
    int64_t menuId;
    PropsPageModelTable::Builder builder;
};

const Row kRows[] = {
    {2, &make<VZTimeLimitGiftModel>},       // time-limited gifts
    {3, &make<VZJHPropsModel>},             // privilege: VIP gifts
    {4, &make<VZJHPropsModel>},             // privilege: sponsor
    {5, &make<VZJHPropsModel>},             // privilege: VIP gifts
    {6, &make<VZTotalChargeModel>},         // total-charge tiers
    {7, &make<VZJHPropsModel>},             // limit-buy packs
    {8, &make<VZOnlineTimeModel>},          // online-time welfare
    {9, &make<VZJHPropsModel>},             // day welfare and its extra sub-menus
    {10, &make<VZHolidayGiftModel>},        // holiday welfare
    {11, &make<VZResourcesPropsModel>},     // resource cabinet
    {12, &make<VZTurnTablePropsModel>},     // welfare turntable
    {13, &make<VZSuperTurnTableModel>},     // super turntable
    {14, &make<VZResourcesPropsModel>},     // sponsor VIP props
    {15, &make<VZBugTurnTableModel>},       // turntable with draws earned online
    {18, &make<VZJHPropsModel>},            // large-bill packs
    {19, &make<VZJHLuckFlopModel>},         // lucky-card flop
    {20, &make<VZJHInfiniteRechargeModel>}, // infinite recharge
};

}  // namespace

PropsPageModelTable::Builder PropsPageModelTable::builderFor(std::string_view menuId) {
    const int64_t id = base::integerValue(menuId);
    for (const Row& row : kRows) {
        if (row.menuId == id) return row.builder;
    }
    return nullptr;
}

std::shared_ptr<PropsPageHeader> PropsPageModelTable::build(std::string_view menuId, const base::Value& data) {
    Builder builder = builderFor(menuId);
    return builder ? builder(data) : nullptr;
}
