#pragma once

#include <optional>

#include "platform/base/Value.h"
#include "props/core/PropsPageHeader.h"

// A props page model: the shared header fields and the page's content of its own
// kind (VZJHPropsModel is PropsPageModel<Menu_Info>). Built from the "data" object
// of a menu reply; a missing or non-object "menu_info" leaves no content.
template <class MenuInfo>
class PropsPageModel : public PropsPageHeader {
public:
    static PropsPageModel fromJson(const base::Value& json) {
        PropsPageModel model;
        model.readHeader(json);
        const base::Value* content = base::find(json, "menu_info");
        if (content && content->is_object()) model.menu_info = MenuInfo::fromJson(*content);
        return model;
    }

    std::optional<MenuInfo> menu_info;
};
