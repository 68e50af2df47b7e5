#pragma once

#include <memory>
#include <string_view>

#include "platform/base/Value.h"
#include "props/core/PropsPageHeader.h"

// Which page model each props menu kind has: the one table from a menu id to the
// builder of its page model. A new page kind adds its row here.
class PropsPageModelTable {
public:
    using Builder = std::shared_ptr<PropsPageHeader> (*)(const base::Value& data);

    // The builder for the integer value of the menu id text (leading digits, so
    // "7" and "07" are menu 7); nullptr for a menu without a page model (1, 16, 17,
    // 21 and above, 0 or less, a text that is no number).
    static Builder builderFor(std::string_view menuId);
    // The page model of the menu built from the data object; nullptr for a menu
    // without a page model.
    static std::shared_ptr<PropsPageHeader> build(std::string_view menuId, const base::Value& data);
};
