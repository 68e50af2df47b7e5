#include "props/core/VZJHPropsGiftsViewModel.h"

#include <vector>

#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "props/core/PropsPageModelTable.h"
#include "props/core/VZJHPropsModel.h"

namespace {

// The stored extra sub-menus as rows (id and title); kept as an array or as its
// JSON text.
std::vector<List> extraMenuRows() {
    std::optional<base::Value> stored = base::UserDefaults::standard().object(VZJHPropsGiftsViewModel::kExtraMenuArray);
    if (stored && stored->is_string()) stored = base::Json::parse(stored->get<std::string>());
    std::vector<List> rows;
    if (!stored || !stored->is_array()) return rows;
    for (const base::Value& entry : *stored) {
        if (entry.is_object()) rows.push_back(List::fromJson(entry));
    }
    return rows;
}

}  // namespace

void VZJHPropsGiftsViewModel::setEventDataModelWithID(const std::string& menuId, const base::Value& data) {
    std::shared_ptr<PropsPageHeader> model = PropsPageModelTable::build(menuId, data);
    if (!model) return;
    if (base::integerValue(menuId) == 9) {
        auto& dayWelfare = static_cast<VZJHPropsModel&>(*model);
        std::vector<List> extra = extraMenuRows();
        if (!extra.empty() && dayWelfare.menu_info) dayWelfare.menu_info->list = std::move(extra);
    }
    mDict_[menuId] = std::move(model);
}
