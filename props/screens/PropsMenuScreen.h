#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "props/core/Menu_Info.h"
#include "props/core/RPList.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/PropsMenu.h"
#include "props/screens/PropsScreenContainer.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class VZJHMenuSubView;

// What the six props screen containers share: a menu beside (landscape) or above
// (portrait) a one-row content pane that shows the page of the selected menu, a
// close button, the version label and the dimming cover. The six differ only in
// their Look: frames and images, which pane and menu, and the handful of steps
// where the screens behave apart (sub-menus, which events buy, what a close runs).
//
// Opening at a menu (and sub index) binds the menu, which reports that entry on
// the main queue; each report loads the entry's page data ("/newmenu/index"
// through the container's own view model) and the reply to the latest load binds
// it to the pane; any other reply is dropped, so a quick switch never shows
// another menu's page and an older load answered last never shows older data.
// Each bind cancels the countdowns of the page bound last (keys "<menu id>-...");
// the page restarts its own as it binds again, and a load that fails leaves them
// counting. Pages report through the pane: reload (1), buy (0, 8; the mall 7),
// close for the recharge page (9). What the player does on the page that shows acts
// for that page's entry, also while a menu tapped since is loading or after its
// load failed (no overlay covers the page meanwhile): a buy is ordered under the
// entry whose page is bound, a sub-menu row switches within the entry whose rows it
// lists, and the portrait day switch loads the page's own entry; reloads load the
// entry the menu shows. A buy creates the order at "/neworder/index"
// and hands the order JSON to the host through the props entry (PropsEntry's
// props_order) on the queue the reply came on; one order at a time is in flight,
// one answered after a logout is dropped (VZJHNetworkManager), and one that fails
// says why.
// Becoming active and a paid order reload the current menu; the closes that run the
// pop-up scheduler ask the props entry for it. Main queue only, except the order
// hand-over.
class PropsMenuScreen : public PropsScreenContainer {
public:
    using Menus = PropsMenu::Menus;
    using MenuModels = PropsContentPane::MenuModels;
    using Kind = PropsPageRegistry::Kind;

    // The screen's images, frames and behaviour; frames in design points of the
    // orientation's design screen.
    struct Look {
        // The background: in the container, at backFrame (empty: the container's
        // bounds), its image by menu id with a default.
        ui::Rect backFrame;
        std::string backImage;
        std::map<int64_t, std::string> backImagesByMenu;
        // A decoration on the background (the mall's sash), when it has an image.
        std::string sashImage;
        ui::Rect sashFrame;
        // Where the pane, the menu and the close button sit: on the background or
        // on the container.
        ui::Rect paneFrame;
        bool paneOnBack = false;
        ui::Rect menuFrame;
        bool menuOnBack = false;
        ui::Rect closeFrame;
        bool closeOnBack = false;
        std::string closeImage;
        // Landscape gift and discount screens: the menus whose rows expand into a
        // sub-menu, and those whose sub-menu frame takes the discount image.
        std::set<int64_t> subMenuIds;
        std::set<int64_t> discountSubMenuIds;
        // Portrait mall: the title image by menu id (the shop title by default) and
        // the rule tip beside it, taken from the page model of menus 11 to 15.
        bool titleAndTip = false;
        // Landscape gift screen: opening runs a tap's steps on the row (expansion).
        bool opensLikeATap = false;
        // Gift screens: the opening's sub index is kept, and an opening past the
        // first entry counts that entry as bound last.
        bool opensAtSubIndex = false;
        // Portrait gift screen: the day-welfare / questionnaire switch of its pages.
        bool daySwitch = false;
        // Event 9 closes the screen (close block code 1).
        bool rechargeCloses = false;
        // The props pop-up queue runs 1 s after a close by the close button, and
        // after one by dissmiss().
        bool popsAfterCloseClick = false;
        bool popsAfterDissmiss = false;
    };

    static constexpr double kRebindDelay = 1;
    static constexpr double kPopLogicDelay = 1;
    static constexpr char kScreenFont[] = "FZCuYuan-M03S";

    PropsMenuScreen(std::string type, bool landscape, Look look);
    ~PropsMenuScreen() override;

    void setUserInfo(const VZJSuperRoleModel& role) override { userInfo_ = role; }
    void setMenuGiftsInfo(std::vector<VZJHMenuItem> menus) override;
    void setMenuHallInfo(std::vector<VZJHMenuItem> menus) override;
    void setPropsCloseBlock(PropsCloseBlock block) override { propsCloseBlock_ = std::move(block); }
    void setCloseBlock(CloseBlock block) override { closeBlock_ = std::move(block); }
    void showWithIndex(size_t index, size_t subIndex = 0) override;
    void dissmiss() override;
    // The close button's action.
    void closeClick();
    // Loads the current menu again with the current sub index.
    void refreshData();
    // A page's event, as the pane hands it on (always on the main queue).
    void handleSubviewEvenType(long code, const std::any& datum);

    // The ten-key order JSON (pretty-printed) handed to the host; a missing value
    // leaves its key out.
    static std::string orderJson(const VZJSuperRoleModel& role, const std::string& orderId, const std::string& remark,
                                 const std::optional<std::string>& goodId, const std::optional<std::string>& goodName,
                                 const std::optional<std::string>& money);

    const Look& look() const { return look_; }
    const VZJSuperRoleModel& userInfo() const { return userInfo_; }
    const Menus& menus() const { return menus_; }
    const std::shared_ptr<VZJHMenuItem>& currentItem() const { return currentItem_; }
    const std::shared_ptr<VZJHMenuItem>& lastMenu() const { return lastMenu_; }
    long index() const { return index_; }
    long lastindex() const { return lastindex_; }
    bool orderInFlight() const { return orderInFlight_; }

    PropsContentPane& pane() const { return *pane_; }
    PropsMenu& menu() const { return *menu_; }
    const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
    const std::shared_ptr<ui::ImageView>& backBgView() const { return backBgView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Label>& sdkVersion() const { return sdkVersion_; }
    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    // Landscape gift and discount screens.
    const std::shared_ptr<ui::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<VZJHMenuSubView>& subMenuView() const { return subMenuView_; }
    // Portrait mall.
    const std::shared_ptr<ui::ImageView>& titleBg() const { return titleBg_; }
    const std::shared_ptr<ui::Label>& topTipLabel() const { return topTipLabel_; }
    const std::shared_ptr<VZJHPropsGiftsViewModel>& viewModel();

private:
    Kind kind() const { return pane_->kind(); }
    ui::Rect design(const ui::Rect& r) const;
    double design(double n) const;
    ui::Rect screenFrame() const;
    void drawIt();
    void makeMenu();
    // The blocks of the menu, pane and sub-menu, which hold the container weakly.
    void wireChildren();
    std::shared_ptr<VZJHMenuItem> itemAt(long index) const;
    // The entry whose page the pane shows, which the page's buys and switches act
    // for: the one bound last; before the first bind, the one the menu shows.
    std::shared_ptr<VZJHMenuItem> boundItem() const;
    // The entry the menu shows, which reloads load: the one it reported last, else
    // the bound one.
    std::shared_ptr<VZJHMenuItem> selectedItem() const;

    void menuSelected(const std::shared_ptr<VZJHMenuItem>& item, long index);
    // playerAsked: a tap of the player's asked for the load (a menu entry, the day
    // switch), so a load that fails says why while the player still waits for it.
    void loadDataSourcesWithItem(const std::shared_ptr<VZJHMenuItem>& item, long subViewIndex,
                                 bool playerAsked = false);
    void bindViewWithItem(const std::shared_ptr<VZJHMenuItem>& item, const MenuModels& data, long subViewIndex);
    void setSubMenuViewWithItem(const std::shared_ptr<VZJHMenuItem>& item, const Menu_Info& menuInfo);
    // Takes the sub-menu frame off the screen and forgets the sub-menu's menu and row.
    void removeSubMenuFrame();
    void subMenuSelected(long row);
    // Cancels the countdowns of the page bound last (keys "<menu id>-..."), as a
    // fresh bind of it or another page takes its place.
    void stopBoundPagesCountdowns();
    void showTitleAndTip(int64_t menuId, const MenuModels& data, const std::string& key);
    // Cancels the countdowns whose keys begin with prefix (every one for ""), but
    // never the pop-up scheduler's (VZJHCountdown::isSchedulerKey), which outlive
    // the screens.
    static void removeTimeKeyWith(const std::string& prefix);

    void reload();
    void buy(long code, const std::any& datum);
    // A missing goods id is sent as the empty text and left out of the order JSON,
    // as a missing name or price is.
    void buyGoods(const std::string& menuId, const std::optional<std::string>& goodId, const std::string& remark,
                  const std::optional<std::string>& goodName, const std::optional<std::string>& money);
    void buyMallEntry(const std::string& menuId, const RPList& entry);
    // What an order's reply does: the order JSON to the host.
    VZJHPropsGiftsViewModel::ValueBlock handOverBlock(const std::optional<std::string>& goodId,
                                                      const std::optional<std::string>& goodName,
                                                      const std::optional<std::string>& money);
    static void handOver(const std::string& json);
    // What an order's failure does: says why.
    VZJHPropsGiftsViewModel::Failure orderFailedBlock();
    // What the end of an order's request does, whatever its outcome: the next buy may go.
    std::function<void()> orderEndedBlock();
    void close(int code, bool runsPopUpQueue);

    Look look_;
    VZJSuperRoleModel userInfo_;
    Menus menus_;
    PropsCloseBlock propsCloseBlock_;
    CloseBlock closeBlock_;
    // The entry the menu reported last; its load may not have answered, or failed.
    std::shared_ptr<VZJHMenuItem> currentItem_;
    // The entry whose page the pane shows (an opening past the first entry of a
    // gift screen presets it).
    std::shared_ptr<VZJHMenuItem> lastMenu_;
    // The entry whose rows the sub-menu shows.
    std::shared_ptr<VZJHMenuItem> subMenuItem_;
    long index_ = 0;
    long lastindex_ = 0;
    bool awaitingFirstReport_ = false;
    bool wired_ = false;
    bool shown_ = false;
    bool closed_ = false;
    bool orderInFlight_ = false;
    uint64_t loads_ = 0;  // the menu loads sent; only the latest one's answer binds
    // The page models bound last, which a sub-menu row binds again: the view model
    // also keeps what an answer it did not bind brought.
    MenuModels boundData_;

    std::shared_ptr<VZJHPropsGiftsViewModel> viewModel_;
    std::shared_ptr<PropsContentPane> pane_;
    std::shared_ptr<PropsMenu> menu_;
    std::shared_ptr<ui::View> menuView_;
    std::shared_ptr<ui::ImageView> backBgView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Label> sdkVersion_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::ImageView> bgImage_;
    std::shared_ptr<VZJHMenuSubView> subMenuView_;
    std::shared_ptr<ui::ImageView> titleBg_;
    std::shared_ptr<ui::Label> topTipLabel_;
    base::NotificationCenter::Registration activeObserver_;
    base::NotificationCenter::Registration paidObserver_;
};
