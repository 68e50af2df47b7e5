#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "props/core/PropsPageHeader.h"

// The request object through which the props screens, menus and page cells talk to
// the game-service server. Each owner makes its own (held by std::shared_ptr, so
// that replies arriving after the owner let it go are dropped); instances share
// nothing. Besides the requests it keeps mDict, the page model of every menu loaded
// so far, by menu id. Used on the main queue.
class VZJHPropsGiftsViewModel : public std::enable_shared_from_this<VZJHPropsGiftsViewModel> {
public:
    // Menu id text, exactly as the caller passed it, to the page model of its kind
    // (see PropsPageModelTable); a page takes its own kind with a dynamic cast.
    using MenuModels = std::map<std::string, std::shared_ptr<PropsPageHeader>>;

    // The user default holding the boot's extra sub-menus of the day-welfare page.
    static constexpr char kExtraMenuArray[] = "kextraMenuArray";

    const MenuModels& mDict() const { return mDict_; }
    void setMDict(MenuModels models) { mDict_ = std::move(models); }

    // Builds the page model of the menu from the data object and keeps it under the
    // id, replacing that menu's earlier one; a menu without a page model changes
    // nothing. Menu 9 takes the stored extra sub-menus as its rows when there are
    // any (and it has content), in place of the rows the server sent.
    void setEventDataModelWithID(const std::string& menuId, const base::Value& data);

private:
    MenuModels mDict_;
};
