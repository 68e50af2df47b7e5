/*
 * Runs a props screen: a menu on one side, a content pane on the other and, for some looks, a
 * sub-menu laid over both. A selected menu starts a load, and the answer to the latest load is
 * bound to the pane. The screen tells the menu tapped last (currentItem_) from the menu whose page
 * shows (lastMenu_), since an answer may be late or fail; reloads follow the first, purchases the
 * second. Buy events from the page become orders, and the server's reply is handed to the host as
 * JSON. Closing stops the countdowns and observers at once and removes the views a step later on
 * the main queue.
 */
#include "props/screens/PropsMenuScreen.h"

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsEntry.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/ZYRSafe.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHGiftsMenuController.h"
#include "props/screens/VZJHMenuSubView.h"
#include "props/screens/VZJHPropsMenuController.h"
#include "props/screens/VZPorGiftsMenuView.h"
#include "props/screens/VZJHRightBaseController.h"
#include "props/screens/VZPorContentViewController.h"
#include "props/screens/VZPorMallContentController.h"
#include "props/screens/VZPorMallMenuView.h"
#include "props/screens/VZPropsMallRightBaseController.h"
#include "sdkkit/HttpClientEngine.h"

namespace {

constexpr char kSubMenuImage[] = "VADUVIVO.bundle/gifts/bg_expand";
constexpr char kDiscountSubMenuImage[] = "VADUVIVO.bundle/gifts/bg_dis_expand";
constexpr char kShopTitle[] = "VADUVIVO.bundle/portrait/por_shoptitlebg";
// The sub-menu's measures are in design points and are scaled by design() where they are used.
constexpr double kSubMenuX = 18;
constexpr double kSubMenuWidth = 78;
constexpr double kSubMenuOverlap = 5;

// A page handed over a purchase whose datum is not what the code carries: a
// page's fault, dropped with a line in the log so that it does not go unseen.
void logMismatchedDatum(long code, const std::string& menuId) {
    base::logf("props: buy event %ld of menu %@ carries a datum of another type; no order made", code, menuId);
}

int64_t menuNumber(const std::shared_ptr<VZJHMenuItem>& item) {
    // A missing entry counts as menu 0.
    return item ? base::integerValue(item->menu_id.value_or("")) : 0;
}

bool sameMenu(const std::shared_ptr<VZJHMenuItem>& a, const std::shared_ptr<VZJHMenuItem>& b) {
    // Compares ids, not pointers, because setMenuGiftsInfo makes new objects for the same menus. A
    // missing entry equals nothing, not even another missing one.
    return a && b && a->menu_id == b->menu_id;
}

// A text of a buy event's dictionary; none when missing or not a text.
std::optional<std::string> textAt(const base::Value& datum, const char* key) {
    const base::Value* value = base::find(datum, key);
    // Numbers and booleans pass and are turned into text, so a price sent as a number is kept.
    if (!value || value->is_null() || value->is_object() || value->is_array()) return std::nullopt;
    return base::describe(*value);
}

// The content pane of the screen's kind and orientation.
std::shared_ptr<PropsContentPane> makePane(PropsContentPane::Kind kind, bool landscape) {
    if (kind == PropsContentPane::Kind::Mall) {
        if (landscape) return std::make_shared<VZPropsMallRightBaseController>();
        return std::make_shared<VZPorMallContentController>();
    }
    if (landscape) return std::make_shared<VZJHRightBaseController>();
    return std::make_shared<VZPorContentViewController>();
}

}  // namespace

// The pane and the menu have to exist before drawIt, which places the views of both. The callbacks
// are wired in showWithIndex instead, because shared_from_this cannot be used while the object is
// still being constructed.
PropsMenuScreen::PropsMenuScreen(std::string type, bool landscape, Look look)
    : PropsScreenContainer(std::move(type), landscape), look_(std::move(look)) {
    // The parameter was moved into the base, so the type is read back from there. "2" gives the
    // mall; every other type gives the gifts pane.
    pane_ = makePane(this->type() == "2" ? Kind::Mall : Kind::Gifts, landscape);
    makeMenu();
    drawIt();
}

PropsMenuScreen::~PropsMenuScreen() = default;

ui::Rect PropsMenuScreen::design(const ui::Rect& r) const {
    return isLandscape() ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

double PropsMenuScreen::design(double n) const {
    return isLandscape() ? ui::DesignScale::L(n) : ui::DesignScale::P(n);
}

ui::Rect PropsMenuScreen::screenFrame() const {
    return isLandscape() ? ui::DesignScale::centredLandscape(ui::DesignScale::kLandscapeDesign)
                         : ui::DesignScale::centredPortrait(ui::DesignScale::kPortraitDesign);
}

const std::shared_ptr<VZJHPropsGiftsViewModel>& PropsMenuScreen::viewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
    return viewModel_;
}

// Keeps the menu twice: menu_ for its behaviour, menuView_ for the list view that drawIt frames
// and places. Both have to come from the same object.
void PropsMenuScreen::makeMenu() {
    if (isLandscape()) {
        if (kind() == Kind::Mall) {
            auto menu = std::make_shared<VZJHPropsMenuController>();
            menuView_ = menu->tableView();
            menu_ = menu;
        } else {
            auto menu = std::make_shared<VZJHGiftsMenuController>();
            menuView_ = menu->tableView();
            menu_ = menu;
        }
        return;
    }
    std::shared_ptr<PropsPortraitMenu> menu;
    if (kind() == Kind::Mall) {
        menu = std::make_shared<VZPorMallMenuView>();
    } else {
        menu = std::make_shared<VZPorGiftsMenuView>();
    }
    menuView_ = menu->collectionView();
    menu_ = menu;
}

// Builds the fixed views once. The order of adding is the stacking order among views with the same
// parent, so the pane goes in before the menu and the close button after both.
void PropsMenuScreen::drawIt() {
    setFrame(screenFrame());
    const ui::Rect bounds{0, 0, frame().width(), frame().height()};

    backBgView_ = std::make_shared<ui::ImageView>(ui::Image::named(look_.backImage));
    // An empty backFrame stands for the whole screen frame.
    backBgView_->setFrame(look_.backFrame.isEmpty() ? bounds : design(look_.backFrame));
    // Needed because the pane, the menu and the close button may sit on this image view, and a
    // view that takes no touches keeps them from its subviews too.
    backBgView_->setUserInteractionEnabled(true);
    addSubview(backBgView_);
    if (!look_.sashImage.empty()) {
        auto sash = std::make_shared<ui::ImageView>(ui::Image::named(look_.sashImage));
        sash->setFrame(design(look_.sashFrame));
        backBgView_->addSubview(sash);
    }
    if (look_.titleAndTip) {
        titleBg_ = std::make_shared<ui::ImageView>(ui::Image::named(kShopTitle));
        titleBg_->setFrame(design({0, 12, 215, 86}));
        backBgView_->addSubview(titleBg_);
    }
    // The pane, then the menu: each on the background or on the container.
    const auto place = [this](bool onBack, const std::shared_ptr<ui::View>& view) {
        if (onBack) {
            backBgView_->addSubview(view);
        } else {
            addSubview(view);
        }
    };
    auto paneTable = pane_->tableView();
    paneTable->setFrame(design(look_.paneFrame));
    place(look_.paneOnBack, paneTable);
    menuView_->setFrame(design(look_.menuFrame));
    place(look_.menuOnBack, menuView_);
    if (look_.titleAndTip) {
        topTipLabel_ = std::make_shared<ui::Label>(design(ui::Rect{210, 42, 140, 45}));
        topTipLabel_->setNumberOfLines(0);
        topTipLabel_->setFont(ui::Font::namedOrSystem(kScreenFont, design(8)));
        topTipLabel_->setTextColor(ui::Color::rgb(218, 214, 211));
        topTipLabel_->setTextAlignment(ui::TextAlignment::Left);
        backBgView_->addSubview(topTipLabel_);
    }

    closeBtn_ = std::make_shared<ui::Button>(design(look_.closeFrame));
    closeBtn_->setBackgroundImage(ui::Image::named(look_.closeImage));
    closeBtn_->setAccessibilityIdentifier("PropsScreen.closeBtn");
    place(look_.closeOnBack, closeBtn_);

    // Created here without a frame; showWithIndex places it and adds it.
    sdkVersion_ = std::make_shared<ui::Label>();
    sdkVersion_->setFont(ui::Font::namedOrSystem(kScreenFont, design(12)));
    sdkVersion_->setTextColor(ui::Color::white());
    sdkVersion_->setText(std::string("V") + HttpClientEngine::kSdkVersion);
    sdkVersion_->setTextAlignment(isLandscape() ? ui::TextAlignment::Left : ui::TextAlignment::Right);

    // Looks without sub-menu ids leave subMenuView_ and bgImage_ null, and later code tests
    // subMenuView_ before using either. bgImage_ joins the screen when a menu with rows is first
    // expanded.
    if (!look_.subMenuIds.empty()) {
        bgImage_ = std::make_shared<ui::ImageView>();
        bgImage_->setUserInteractionEnabled(true);
        subMenuView_ = VZJHMenuSubView::make();
        bgImage_->addSubview(subMenuView_);
    }
}

void PropsMenuScreen::setMenuGiftsInfo(std::vector<VZJHMenuItem> menus) {
    menus_.clear();
    // Shared entries let the menu report the very object held here, so isExpand and touchRect can
    // be read from the item it hands back.
    for (VZJHMenuItem& menu : menus) menus_.push_back(std::make_shared<VZJHMenuItem>(std::move(menu)));
}

void PropsMenuScreen::setMenuHallInfo(std::vector<VZJHMenuItem> menus) { setMenuGiftsInfo(std::move(menus)); }

// Connects the children to the screen once. The screen owns them and they own their blocks, so the
// blocks hold the screen weakly; a strong hold would be a cycle that keeps the screen alive for
// good.
void PropsMenuScreen::wireChildren() {
    if (wired_) return;
    wired_ = true;
    auto weak = std::weak_ptr<PropsMenuScreen>(std::static_pointer_cast<PropsMenuScreen>(shared_from_this()));
    menu_->setCellMenuSelectedBlock([weak](const std::shared_ptr<VZJHMenuItem>& item, long index) {
        if (auto self = weak.lock()) self->menuSelected(item, index);
    });
    pane_->setEventHandlerBlock([weak](long code, const std::any& datum) {
        if (auto self = weak.lock()) self->handleSubviewEvenType(code, datum);
    });
    closeBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->closeClick();
        },
        ui::kControlEventTouchUpInside);
    if (subMenuView_) {
        subMenuView_->setSelectBlock([weak](long row) {
            if (auto self = weak.lock()) self->subMenuSelected(row);
        });
    }
    // The portrait gifts pane reports the row it shows. The plain block merely remembers it, so
    // that a later reload comes back to the same row.
    if (kind() == Kind::Gifts && !isLandscape()) {
        pane_->setSelectBlock([weak](long row) {
            if (auto self = weak.lock()) self->lastindex_ = row;
        });
        if (look_.daySwitch) {
            pane_->setDay_selectBlock([weak](long row) {
                auto self = weak.lock();
                if (!self) return;
                self->lastindex_ = row;
                // The switch is the page's own: it loads the page's entry, whatever
                // menu has been tapped since.
                self->loadDataSourcesWithItem(self->boundItem(), row, true);
            });
        }
    }
}

std::shared_ptr<VZJHMenuItem> PropsMenuScreen::itemAt(long index) const {
    // An index out of range gives nullptr, also when there are no menus at all.
    return index >= 0 && index < static_cast<long>(menus_.size()) ? menus_[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<VZJHMenuItem> PropsMenuScreen::boundItem() const {
    // Before the first answer has been bound there may be no lastMenu_; the entry at index_ then
    // stands in for it.
    if (lastMenu_) return lastMenu_;
    return itemAt(index_);
}

std::shared_ptr<VZJHMenuItem> PropsMenuScreen::selectedItem() const {
    // The menu reported last, whether or not its page has arrived. Reloads use this one, so they
    // fetch what the player is waiting for.
    if (currentItem_) return currentItem_;
    return boundItem();
}

// Puts the screen on the window, binds the menu and starts the first load. The role has to be set
// before, because the red list, the load and the pane all use it.
void PropsMenuScreen::showWithIndex(size_t index, size_t subIndex) {
    auto window = PropsMainWindow::window();
    auto host = PropsMainWindow::rootView();
    // Without a window or root view nothing is marked as shown, so a later call can still succeed;
    // once shown, further calls do nothing.
    if (!window || !host || shown_) return;
    shown_ = true;
    wireChildren();

    coverView_ = PropsCover::make(window->bounds(), ui::Color::black(0.5), 0.4);
    // Computed again at the moment of showing; the version label below is placed from the
    // resulting size.
    setFrame(screenFrame());
    const double w = frame().width(), h = frame().height();
    sdkVersion_->setFrame(isLandscape() ? ui::Rect{design(10), h - design(15), design(60), design(15)}
                                        : ui::Rect{w - design(70), h - design(15), design(60), design(15)});
    addSubview(sdkVersion_);
    // The cover goes in first so that the screen lies above it.
    host->addSubview(coverView_);
    host->addSubview(shared_from_this());

    // The pane and the menu need the role before the bind below, which asks for the red list at
    // once with the role it holds.
    pane_->setUserInfo(userInfo_);
    menu_->setUserInfo(userInfo_);
    // With five menus, an index of 7 opens the first one.
    index_ = itemAt(static_cast<long>(index)) ? static_cast<long>(index) : 0;
    lastindex_ = look_.opensAtSubIndex ? static_cast<long>(subIndex) : 0;
    // Counts the opening menu as bound already. If its sub-menu is collapsed,
    // setSubMenuViewWithItem then hides the frame instead of removing it, and removing it would
    // set lastindex_ back to 0.
    if (look_.opensAtSubIndex && index_ > 0) lastMenu_ = itemAt(index_);
    // Has to be set before the menu is bound: its selection comes back through menuSelected, and
    // the flag keeps that first report from resetting the opening sub-row.
    awaitingFirstReport_ = true;
    if (look_.opensLikeATap) {
        // opensLikeATap is valid only together with the landscape gifts menu; for another menu the
        // cast gives null.
        std::dynamic_pointer_cast<VZJHGiftsMenuController>(menu_)->bindMeniWithArray1(menus_, index_);
    } else {
        menu_->bindMeniWithArray(menus_, index_);
    }
    // Does not wait for the menu's own report. When that report starts a load of its own, this one
    // is no longer the latest, and its answer is dropped if it is still out.
    if (auto item = itemAt(index_)) loadDataSourcesWithItem(item, lastindex_);

    auto weak = std::weak_ptr<PropsMenuScreen>(std::static_pointer_cast<PropsMenuScreen>(shared_from_this()));
    auto& center = base::NotificationCenter::defaultCenter();
    // The screen holds both observers and close() resets them. The blocks hold it weakly, so
    // observing does not keep it alive.
    activeObserver_ = center.observe(base::kApplicationDidBecomeActive, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->refreshData();
    });
    center.post(PropsEntry::kOpenPropsNotification, base::Value{{"isopen", "1"}});
    paidObserver_ = center.observe(PropsEntry::kPaySuccessNotification, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->refreshData();
    });
}

// Takes the menu's report of a selection, whether from a tap or from a bind, and loads that menu's
// page.
void PropsMenuScreen::menuSelected(const std::shared_ptr<VZJHMenuItem>& item, long index) {
    if (!item) return;
    currentItem_ = item;
    index_ = index;
    const bool firstReport = awaitingFirstReport_;
    awaitingFirstReport_ = false;
    // Changing the menu starts at its first sub-row, while choosing the bound menu again keeps the
    // row. On row 2 of menu 3, a tap on menu 4 gives row 0 and another tap on menu 3 gives row 2.
    if (!firstReport && !sameMenu(lastMenu_, item)) lastindex_ = 0;
    loadDataSourcesWithItem(item, lastindex_, true);
}

// Asks the server for a menu's data and binds the answer if it is still wanted. playerAsked
// decides whether a failure or a refusal is shown to the player.
void PropsMenuScreen::loadDataSourcesWithItem(const std::shared_ptr<VZJHMenuItem>& item, long subViewIndex,
                                              bool playerAsked) {
    if (!item || closed_) return;
    const auto put = [](base::Value& params, const char* key, const std::optional<std::string>& value) {
        // A missing value leaves its key out of the request instead of sending an empty text.
        if (value) params[key] = *value;
    };
    base::Value params = base::Value::object();
    put(params, "game_id", userInfo_.game_id);
    // The request names differ from the role's fields: service_id goes out as server_id and
    // superrole_id as role_id. orderJson, in contrast, writes the role's own role_id.
    put(params, "server_id", userInfo_.service_id);
    put(params, "role_id", userInfo_.superrole_id);
    put(params, "menu_id", item->menu_id);
    put(params, "super_user_id", userInfo_.super_user_id);
    auto weak = std::weak_ptr<PropsMenuScreen>(std::static_pointer_cast<PropsMenuScreen>(shared_from_this()));
    // Only the answer to the latest load shows: one for a menu the player has left,
    // or an older load of this menu answered last (it would show what the server
    // held before, a bought entry for sale again), or one after the close, shows
    // nothing.
    const uint64_t load = ++loads_;
    // Hands back a strong pointer, so the screen lives until the answer has been handled. If loads
    // 1 and 2 are out, the answer to 1 finds loads_ at 2 and gets nullptr.
    const auto stillWanted = [weak, load]() -> std::shared_ptr<PropsMenuScreen> {
        auto self = weak.lock();
        if (!self || self->closed_ || self->loads_ != load) return nullptr;
        return self;
    };
    // Both stay empty unless the player asked, so this screen puts up no message for a reload in
    // the background.
    PropsSignedRequest::Failure failure;
    PropsSignedRequest::Reply refused;
    if (playerAsked) {
        failure = [stillWanted](const std::optional<std::string>& message) {
            if (stillWanted()) PropsSignedRequest::showFailure(message);
        };
        refused = [stillWanted](const base::Value& reply) {
            if (stillWanted()) PropsSignedRequest::showMessage(reply);
        };
    }
    viewModel()->loadMenuDataWithDic(
        params,
        [stillWanted, item, subViewIndex](const std::optional<MenuModels>& data) {
            auto self = stillWanted();
            if (self && data) self->bindViewWithItem(item, *data, subViewIndex);
        },
        std::move(failure), std::move(refused));
}

// Shows an answer: background, title and tip, sub-menu, then the page. lastMenu_ still names the
// previous page during these steps, and several of them depend on that.
void PropsMenuScreen::bindViewWithItem(const std::shared_ptr<VZJHMenuItem>& item, const MenuModels& data,
                                       long subViewIndex) {
    const int64_t menuId = menuNumber(item);
    const std::string key = item->menu_id.value_or("");
    const auto image = look_.backImagesByMenu.find(menuId);
    // Falls back to the look's own image, so that a special background does not stay on for the
    // next menu.
    backBgView_->setImage(ui::Image::named(image == look_.backImagesByMenu.end() ? look_.backImage : image->second));
    if (look_.titleAndTip) showTitleAndTip(menuId, data, key);

    if (subMenuView_) {
        if (look_.subMenuIds.count(menuId)) {
            const auto it = data.find(key);
            // The cast gives null for a model of another type, and the check below then skips the
            // sub-menu.
            auto model = it == data.end() ? nullptr : std::dynamic_pointer_cast<VZJHPropsModel>(it->second);
            if (model && model->menu_info && model->menu_info->list && !model->menu_info->list->empty()) {
                // A reload of the menu the sub-menu shows keeps its row (the day-welfare
                // menu's rows are set again each time).
                constexpr int64_t kDayWelfare = 9;
                if (!sameMenu(subMenuItem_, item) || menuId == kDayWelfare) {
                    subMenuView_->setMenuInfoModel(*model->menu_info, item, subViewIndex);
                    subMenuItem_ = item;
                }
                // Also runs when the rows were kept, because the entry may have been expanded,
                // collapsed or moved since.
                setSubMenuViewWithItem(item, *model->menu_info);
            }
        } else {
            // Also sets lastindex_ to 0, as a menu without sub-rows has none to remember.
            removeSubMenuFrame();
        }
    }

    // Until the answer comes the page bound last counts on, also when the load fails.
    stopBoundPagesCountdowns();
    if (kind() == Kind::Mall) {
        pane_->bindViewWithEvent(key, data);
    } else {
        pane_->bindViewWithEvent(key, data, subViewIndex);
    }
    // Set after the steps above: the sub-menu compares the new item with the old page, and the
    // countdowns to stop are the old page's.
    lastMenu_ = item;
    // Kept so that subMenuSelected can show another row without a new load.
    boundData_ = data;
}

// Places the sub-menu under its menu entry, or takes it away when the entry is collapsed.
// menuInfo.list must be present; the caller has checked it.
void PropsMenuScreen::setSubMenuViewWithItem(const std::shared_ptr<VZJHMenuItem>& item, const Menu_Info& menuInfo) {
    if (!item->isExpand) {
        // Collapsing the menu whose page shows merely hides the frame and keeps the sub-row; for
        // another menu the frame goes and the row starts again at 0.
        if (sameMenu(lastMenu_, item)) {
            bgImage_->setHidden(true);
        } else {
            removeSubMenuFrame();
        }
        return;
    }
    // Starts a little above the entry's lower edge, so that the two images overlap without a gap.
    const double top = item->touchRect.maxY() - design(kSubMenuOverlap);
    const double wanted = design(VZJHMenuSubView::kRowHeight) * static_cast<double>(menuInfo.list->size());
    const double room = frame().height() - top;
    // The height is that of all rows or what is left down to the screen's bottom, whichever is
    // smaller: 160 wanted with 120 left gives 120.
    const double height = room > wanted ? wanted : room;
    bgImage_->setFrame({design(kSubMenuX), top, design(kSubMenuWidth), height});
    subMenuView_->setFrame({0, 0, design(kSubMenuWidth), height});
    bgImage_->setImage(
        ui::Image::named(look_.discountSubMenuIds.count(menuNumber(item)) ? kDiscountSubMenuImage : kSubMenuImage));
    bgImage_->setHidden(false);
    // Added to the container itself, after the background and what lies on it, so the sub-menu
    // covers them.
    addSubview(bgImage_);
}

void PropsMenuScreen::removeSubMenuFrame() {
    bgImage_->removeFromSuperview();
    // The remembered row belonged to the sub-menu that goes away and would point to a wrong one in
    // the next.
    lastindex_ = 0;
    // The sub-menu is bound again when a menu with sub-rows comes back, so that it
    // selects the row that menu's page shows, not the one it showed before.
    subMenuItem_.reset();
}

void PropsMenuScreen::subMenuSelected(long row) {
    lastindex_ = row;
    // The rows are those of the entry whose answer bound them, and its data is held:
    // a menu tapped since may still be loading, or its load failed. That entry's page
    // is the one bound from now on, also when another page of no rows showed.
    if (!subMenuItem_) return;
    // Countdowns of another menu's page stop here; a change of row within the same menu leaves
    // them to run.
    if (!sameMenu(lastMenu_, subMenuItem_)) stopBoundPagesCountdowns();
    pane_->bindViewWithEvent(subMenuItem_->menu_id.value_or(""), boundData_, row);
    lastMenu_ = subMenuItem_;
}

void PropsMenuScreen::stopBoundPagesCountdowns() {
    // The dash ends the id, so that stopping menu 1 looks for "1-" and leaves the keys of menu 14,
    // which start with "14-", alone.
    if (lastMenu_ && lastMenu_->menu_id) removeTimeKeyWith(*lastMenu_->menu_id + "-");
}

// Picks the title image by menu and, for menus 11 to 15, shows the rule as the tip. The caller has
// checked titleAndTip, without which both views are null.
void PropsMenuScreen::showTitleAndTip(int64_t menuId, const MenuModels& data, const std::string& key) {
    std::string title = kShopTitle;
    if (menuId == 14) title = "VADUVIVO.bundle/portrait/por_tqtitlebg";
    if (menuId == 15) title = "VADUVIVO.bundle/portrait/por_bugtitlebg";
    titleBg_->setImage(ui::Image::named(title));
    // Other menus leave the tip as it was last set.
    if (menuId < 11 || menuId > 15) return;
    // The server's rule is shown as the plain text it is.
    const auto it = data.find(key);
    // A missing answer, model or rule clears the tip, so the text of the menu before does not
    // stay.
    const std::string rule = it == data.end() || !it->second ? "" : it->second->rule_1.value_or("");
    topTipLabel_->setAttributedText(VZJHDataFormat::attContentText(rule));
}

// Cancels the countdowns whose key starts with prefix. An empty prefix matches every key, which is
// how close() uses it; scheduler keys are spared in both cases.
void PropsMenuScreen::removeTimeKeyWith(const std::string& prefix) {
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    // The keys are collected first, so that no timer is cancelled while the dictionary is being
    // walked.
    std::vector<std::string> keys;
    for (const auto& [key, timer] : countdown.timerDictionary()) {
        // rfind from position 0 tests the start of the key alone; a prefix found further in does
        // not count.
        if (!VZJHCountdown::isSchedulerKey(key) && key.rfind(prefix, 0) == 0) keys.push_back(key);
    }
    for (const std::string& key : keys) countdown.cancelTimer(key);
}

// Fetches the selected menu again after the app becomes active or a payment succeeds, keeping the
// sub-row.
void PropsMenuScreen::refreshData() { loadDataSourcesWithItem(selectedItem(), lastindex_); }

void PropsMenuScreen::handleSubviewEvenType(long code, const std::any& datum) {
    // close() removes the views in a later step, so a page can still raise an event in between.
    if (closed_) return;
    switch (code) {
        case PropsEventReload:
            reload();
            break;
        case PropsEventBuy:
        case PropsEventPrivilegeBuy:
            if (kind() == Kind::Gifts) buy(code, datum);
            break;
        case PropsEventMallBuy:
            if (kind() == Kind::Mall) buy(code, datum);
            break;
        case PropsEventRecharge:
            // Code 1 tells the close block that the screen closed for the recharge page;
            // closeClick and dissmiss pass 0.
            if (look_.rechargeCloses) close(1, false);
            break;
        default:
            break;
    }
}

// Loads the selected menu at once and binds the menu list again after a delay. That bind selects
// index_ and reports through menuSelected, which starts a second load, this time with messages.
void PropsMenuScreen::reload() {
    loadDataSourcesWithItem(selectedItem(), lastindex_);
    auto weak = std::weak_ptr<PropsMenuScreen>(std::static_pointer_cast<PropsMenuScreen>(shared_from_this()));
    base::Dispatch::main().after(kRebindDelay, [weak] {
        auto self = weak.lock();
        // The screen may have closed during the delay, and a bind would then start a new fetch of
        // the red list for nothing.
        if (self && !self->closed_) self->menu_->bindMeniWithArray(self->menus_, self->index_);
    });
}

void PropsMenuScreen::buy(long code, const std::any& datum) {
    // Under the entry of the page that raised the buy, not a menu tapped since.
    auto item = boundItem();
    // One order at a time: a second tap before the first reply is dropped. orderEndedBlock opens
    // the way again.
    if (!item || orderInFlight_) return;
    const std::string menuId = item->menu_id.value_or("");
    if (code == PropsEventMallBuy) {
        // any_cast on a pointer gives null for another type instead of throwing, so a wrong datum
        // ends in the log line.
        if (const auto* entry = std::any_cast<RPList>(&datum)) {
            buyMallEntry(menuId, *entry);
        } else {
            logMismatchedDatum(code, menuId);
        }
        return;
    }
    if (code == PropsEventBuy) {
        const auto* goods = std::any_cast<base::Value>(&datum);
        if (!goods || !goods->is_object()) {
            logMismatchedDatum(code, menuId);
            return;
        }
        // The remark falls back to an empty text, while the others stay optional, so that
        // orderJson can leave a missing one out.
        buyGoods(menuId, textAt(*goods, "good_id"), textAt(*goods, "remarks").value_or(""),
                 textAt(*goods, "title"), textAt(*goods, "money"));
        return;
    }
    // A privilege row, under the privilege page's menu id.
    const auto* rows = std::any_cast<std::map<std::string, List>>(&datum);
    if (!rows) {
        logMismatchedDatum(code, menuId);
        return;
    }
    const int64_t number = base::integerValue(menuId);
    const auto row = rows->find(menuId);
    // Only menus 3, 4 and 5 take the good from the row, and only if the map holds a row under this
    // very menu id.
    if ((number == 3 || number == 4 || number == 5) && row != rows->end()) {
        // The row's ID serves both as the good and as the remark.
        const std::optional<std::string>& goodId = row->second.ID;
        buyGoods(menuId, goodId, goodId.value_or(""), row->second.title, row->second.total_money);
    } else {
        buyGoods(menuId, std::string(), "", std::string(), std::string());
    }
}

void PropsMenuScreen::buyGoods(const std::string& menuId, const std::optional<std::string>& goodId,
                               const std::string& remark,
                               const std::optional<std::string>& goodName, const std::optional<std::string>& money) {
    // Set before the request goes out, so that the ending of the order cannot clear it too early.
    orderInFlight_ = true;
    // A missing good id goes to the server as an empty text, but the hand-over block gets the
    // optional itself and leaves good_id out of the order.
    viewModel()->commonChargeWithMenuID(menuId, goodId.value_or(""), remark, userInfo_,
                                        handOverBlock(goodId, goodName, money), orderFailedBlock(),
                                        orderEndedBlock());
}

// Works like buyGoods but sends the whole entry; its ID, title and money are kept for the
// hand-over.
void PropsMenuScreen::buyMallEntry(const std::string& menuId, const RPList& entry) {
    orderInFlight_ = true;
    viewModel()->postInfiniteOrderMenuID(menuId, entry, userInfo_, handOverBlock(entry.ID, entry.title, entry.money),
                                         orderFailedBlock(), orderEndedBlock());
}

VZJHPropsGiftsViewModel::ValueBlock PropsMenuScreen::handOverBlock(const std::optional<std::string>& goodId,
                                                                   const std::optional<std::string>& goodName,
                                                                   const std::optional<std::string>& money) {
    // The reply's completion holds the screen, so an order answered after a close
    // is still handed over; one answered after a logout belongs to a role that has
    // gone and reaches no block (VZJHNetworkManager).
    auto self = std::static_pointer_cast<PropsMenuScreen>(shared_from_this());
    // Captures copies, because the arguments came by reference and may be gone when the reply
    // arrives.
    return [self, goodId, goodName, money](const base::Value& data) {
        // The order number and the remark come from the reply, the good and its price from the buy
        // event, the role from the screen.
        handOver(orderJson(self->userInfo_, ZYRSafe::zyr_safeStringForKeyPath(data, "order_id"),
                           ZYRSafe::zyr_safeStringForKeyPath(data, "remark"), goodId, goodName, money));
    };
}

VZJHPropsGiftsViewModel::Failure PropsMenuScreen::orderFailedBlock() {
    // Does not look at the screen's state, so a failed order is reported even after a close.
    return [](const std::optional<std::string>& text) { PropsSignedRequest::showFailure(text); };
}

std::function<void()> PropsMenuScreen::orderEndedBlock() {
    // The reply came on the loader's queue; the screen's state lives on the main one.
    auto self = std::static_pointer_cast<PropsMenuScreen>(shared_from_this());
    // Holds the screen strongly until the flag has been cleared on the main queue, where buy()
    // reads it.
    return [self] { base::Dispatch::main().async([self] { self->orderInFlight_ = false; }); };
}

// Writes the order the host receives. An optional without a value leaves its key out, while the
// order number and remark are plain strings and are written even when empty.
std::string PropsMenuScreen::orderJson(const VZJSuperRoleModel& role, const std::string& orderId,
                                       const std::string& remark, const std::optional<std::string>& goodId,
                                       const std::optional<std::string>& goodName,
                                       const std::optional<std::string>& money) {
    base::Value order = base::Value::object();
    const auto put = [&order](const char* key, const std::optional<std::string>& value) {
        if (value) order[key] = *value;
    };
    put("super_user_id", role.super_user_id);
    put("good_id", goodId);
    put("good_name", goodName);
    put("game_order_sn", orderId);
    put("money", money);
    put("service_id", role.service_id);
    put("service_name", role.service_name);
    put("role_id", role.role_id);
    put("role_name", role.role_name);
    put("remark", remark);
    return base::Json::writePretty(order);
}

void PropsMenuScreen::handOver(const std::string& json) {
    PropsEntry::current().props_order(json);
}

// Differs from dissmiss only in the look's flag that decides whether the pop-up queue goes on
// afterwards.
void PropsMenuScreen::closeClick() { close(0, look_.popsAfterCloseClick); }

void PropsMenuScreen::dissmiss() { close(0, look_.popsAfterDissmiss); }

// Closes the screen once. State, timers and observers end at once, while the views go in a later
// step on the main queue.
void PropsMenuScreen::close(int code, bool runsPopUpQueue) {
    if (closed_) return;
    // Set before the blocks run, so that a close called from inside one of them returns at once.
    closed_ = true;
    // One block runs at most: propsCloseBlock_ comes first and gets the code, closeBlock_ is the
    // fallback and gets none.
    if (propsCloseBlock_) {
        propsCloseBlock_(code);
    } else if (closeBlock_) {
        closeBlock_();
    }
    removeTimeKeyWith("");
    // Released now, so that neither event starts a load before the views are gone.
    activeObserver_.reset();
    paidObserver_.reset();
    // A strong hold keeps the screen alive until the queued step has taken its views down.
    auto self = std::static_pointer_cast<PropsMenuScreen>(shared_from_this());
    base::Dispatch::main().async([self, runsPopUpQueue] {
        // The counterpart of the "1" posted by showWithIndex; it goes out before the views are
        // removed.
        base::NotificationCenter::defaultCenter().post(PropsEntry::kOpenPropsNotification,
                                                       base::Value{{"isopen", "0"}});
        if (self->coverView_) self->coverView_->removeFromSuperview();
        self->removeFromSuperview();
        self->removeViewsOnWindows();
        if (runsPopUpQueue) {
            // The next pop-up waits for kPopLogicDelay after the views have been removed, and the
            // block needs nothing from this screen.
            base::Dispatch::main().after(kPopLogicDelay, [] { PropsEntry::current().popLogic(); });
        }
    });
}
