#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"
#include "props/core/VZEventHandleViewModel.h"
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
// shows an empty cell. A page builds its views in drawIt(), calling its base's
// drawIt() first (the four base cells build the frame every page of a kind shares).
// Main queue only.
namespace ui {
class Button;
class Label;
}  // namespace ui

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

    // The page's own request objects, made on first use: never the container's
    // (their menu data is the page's own). handleModel serves the mall pages'
    // turntable and online-time requests.
    const std::shared_ptr<VZJHPropsGiftsViewModel>& viewModel();
    const std::shared_ptr<VZEventHandleViewModel>& handleModel();

    // The daily gift button's action; nothing unless the page offers the gift.
    virtual void dayGiftImageClick() {}

    // The text of the notice that the activity has ended.
    static constexpr char kEndedNotice[] = "此活动为限时活动，活动时间已结束。";
    // A hidden notice of the pages: the notice icon inline, then text; scale turns
    // design points into points.
    static std::shared_ptr<ui::Label> makeNotice(ui::Rect frame, double scale, const std::string& text);

protected:
    // Builds the cell's views, once, before its first use.
    virtual void drawIt() {}
    void setupCell() override;

    // A label of the frame, font, colour, alignment and number of lines (0: any).
    static std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, const ui::Font& font, ui::Color color,
                                                ui::TextAlignment alignment = ui::TextAlignment::Left, int lines = 1);
    // The hidden ended-activity notice of every page: its icon, then kEndedNotice;
    // scale turns design points into points.
    static std::shared_ptr<ui::Label> makeEndedNotice(ui::Rect frame, double scale);
    // The daily gift button, without image, calling dayGiftImageClick().
    std::shared_ptr<ui::Button> makeDayGiftButton(ui::Rect frame);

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
    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
    std::shared_ptr<VZEventHandleViewModel> handleModel_;
};
