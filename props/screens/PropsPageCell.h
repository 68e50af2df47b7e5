#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "sdkkit/VZJSuperRoleModel.h"

// A page of a props screen: the one row of a content pane, chosen by menu id and
// orientation (PropsPageRegistry). Every time the pane configures its row it calls,
// in this order:
//   1. setUserInfo(role): the current role, for the page's own requests;
//   2. the bind call: binDataWithEvent(menuId, data, subViewIndex) on gift and
//      discount screens, binDataWithEvent(menuId, data) in the mall. data maps menu
//      ids to page models; the page reads only data[menuId] (modelFor) and does
//      nothing else with it;
//   3. setEventHandlerBlock(block): the block that carries the page's events to the
//      pane (codes in PropsEventType).
// A page must expect the bind call again on the same object (every load reply,
// sub-menu choice and reload), and raise events (sendEvent) only from user actions,
// request replies and countdown ticks, never inside the bind call: the block is
// installed after the bind returns. Events may be raised off the main queue; the
// pane moves them to it. The bind calls are empty here, so a menu without a page
// shows an empty cell. Main queue only.
class PropsPageCell : public ui::TableViewCell {
public:
    using MenuModels = VZJHPropsGiftsViewModel::MenuModels;
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    explicit PropsPageCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    const VZJSuperRoleModel& userInfo() const { return userInfo_; }

    // Mall pages.
    virtual void binDataWithEvent(const std::string& menuId, const MenuModels& data);
    // Gift and discount pages; subViewIndex picks a sub-page where the menu has any.
    virtual void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex);

    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    const EventHandlerBlock& eventHandlerBlock() const { return eventHandlerBlock_; }

protected:
    // Reports an event upward; dropped while no block is set.
    void sendEvent(long code, const std::any& datum = {}) const;

    // The page model under the page's own menu id, when it is of the page's kind;
    // nullptr otherwise.
    template <typename Model>
    static std::shared_ptr<Model> modelFor(const std::string& menuId, const MenuModels& data) {
        auto it = data.find(menuId);
        return it == data.end() ? nullptr : std::dynamic_pointer_cast<Model>(it->second);
    }

private:
    VZJSuperRoleModel userInfo_;
    EventHandlerBlock eventHandlerBlock_;
};
