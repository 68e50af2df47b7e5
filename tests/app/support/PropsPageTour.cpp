/*
 * Visits the pages of the open props screen one by one, paints each and tries its main action or
 * game. visitEachPage() goes through the menu and visitEntry() through an entry's sub-pages;
 * visit() waits for the page, acts on it, clears the pop-ups and walks the page's own list. The
 * waits ask the caller's quiet_ so that a step does not start while the one before is still at
 * work. They also watch whether the screen is still open, since it may be replaced at any time.
 * Counts, shown views and the last failure gather in the tour's members.
 */
#include "tests/app/support/PropsPageTour.h"

#include <cairo.h>

#include <algorithm>

#include "platform/base/TestDispatcher.h"
#include "platform/base/Value.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/games/InfiniteRecharge.h"
#include "props/games/LuckyCard.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/mall/BugTurnTable.h"
#include "props/mall/MallTurnTable.h"
#include "props/privilege/VZJHPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeRightCell.h"
#include "props/rewards/OnlineWelfareRow.h"
#include "props/rewards/VZHolidayChildCell.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/screens/PropsDaySwitch.h"
#include "props/screens/PropsMenuScreen.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPopUp.h"
#include "props/screens/VZJHMenuSubView.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPropsRightBaseCell.h"
#include "tests/app/support/MainRoad.h"
#include "tests/support/UiTest.h"

namespace testsupport {

namespace {

// Whether a player can tap the button now: in a window, shown (with everything
// above it), enabled and taking touches.
bool usable(const ui::Button& button) {
    if (!button.isEnabled() || !button.isUserInteractionEnabled() || !button.window()) return false;
    // A hidden ancestor hides the button although its own flag is not set, so the whole chain is
    // checked.
    for (const ui::View* view = &button; view; view = view->superviewPointer()) {
        if (view->isHidden()) return false;
    }
    return true;
}

// The first view of type Owner under root for which button(owner) is a usable
// button, and that button; nullptr when there is none.
template <class Owner, class Getter>
std::shared_ptr<ui::Button> usableButtonOf(const std::shared_ptr<ui::View>& root, Getter button) {
    // An owner whose button is missing or not usable is passed over and the search goes on: with
    // the first tier already claimed, the second tier's button is found.
    const auto owner = findView<Owner>(root, [&button](const Owner& o) {
        const std::shared_ptr<ui::Button> b = button(o);
        return b && usable(*b);
    });
    return owner ? button(*owner) : nullptr;
}

// The button of the page's main action: a draw of one on a turntable, a claim of
// the first claimable tier, row or card, a sign-in on a claimable stage.
std::shared_ptr<ui::Button> mainActionOf(const std::shared_ptr<ui::View>& page) {
    using Finder = std::shared_ptr<ui::Button> (*)(const std::shared_ptr<ui::View>&);
    // Tried in this order, and the first hit wins, so a page gets one action per visit. The
    // turntables are templates over two cell bases, which are separate types, and each therefore
    // needs its own entry. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    static const Finder finders[] = {
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<MallTurnTable<VZPropsRightBaseCell>>(
                root, [](const auto& page) { return page.lotteryBtnOne(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<MallTurnTable<VZPorContentMallCell>>(
                root, [](const auto& page) { return page.lotteryBtnOne(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<BugTurnTable<VZPropsRightBaseCell>>(
                root, [](const auto& page) { return page.lotteryBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<BugTurnTable<VZPorContentMallCell>>(
                root, [](const auto& page) { return page.lotteryBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<VZTCChildCell>(root, [](const auto& row) { return row.getBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<OnlineWelfareRow>(root, [](const auto& row) { return row.getBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<VZHolidayChildCell>(root, [](const auto& card) { return card.getBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<VZJHPrivilegeCell>(root, [](const auto& tier) { return tier.getBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) {
            return usableButtonOf<VZPorPrivilegeRightCell>(root, [](const auto& tier) { return tier.getBtn(); });
        },
        [](const std::shared_ptr<ui::View>& root) -> std::shared_ptr<ui::Button> {
            // Here the stage is the button itself. One without a model yet, or with a gift_status
            // other than 1, is passed over.
            return findView<VZDayChildBtn>(root, [](const VZDayChildBtn& stage) {
                return stage.coinModel() && stage.coinModel()->gift_status == 1 && usable(stage);
            });
        },
    };
    for (const Finder finder : finders) {
        if (auto button = finder(page)) return button;
    }
    return nullptr;
}

// The first view of type T in any window, front window first; nullptr when none.
template <class T>
std::shared_ptr<T> onWindows() {
    const auto windows = ui::Window::windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (auto found = findView<T>(*window)) return found;
    }
    return nullptr;
}

// Judges what tap() returns, the view that took the touch. Something lying over the target makes
// the tap count as missed, and so does a null result.
bool isOrIsUnder(const std::shared_ptr<ui::View>& view, const ui::View& ancestor) {
    return view && (view.get() == &ancestor || view->isDescendantOf(&ancestor));
}

// Taps the row's cell, scrolled into view and laid out first (a reload lays the
// rows out anew); whether the cell took the tap.
bool tapRow(ui::TableView& table, long row) {
    const auto index = ui::IndexPath::forRow(row);
    table.scrollToRowAtIndexPath(index, ui::TableView::ScrollPosition::None, false);
    table.layoutIfNeeded();
    // A row without a cell after the layout cannot be tapped, which the caller sees as false.
    const auto cell = table.cellForRowAtIndexPath(index);
    return cell && isOrIsUnder(tap(cell), *cell);
}

}  // namespace

PropsPageTour::PropsPageTour(MainRoad& road, base::TestDispatcher& clock, std::function<bool()> quiet)
    : road_(road), clock_(clock), quiet_(std::move(quiet)) {}

// row is the next entry to visit and outlives a change of screen. Each round clears the pop-ups,
// looks up the open screen afresh and visits one entry, until row reaches the end of the menu; an
// empty menu is done at once.
bool PropsPageTour::visitEachPage() {
    std::shared_ptr<PropsMenuScreen> screen;
    size_t row = 0;
    int replacements = 0;
    for (;;) {
        // A pop-up that came due meanwhile lies over the screen: the player takes it
        // first.
        if (!takePopUps()) return fail("a pop-up over the screen stays");
        const auto open = openScreen();
        if (!open) return fail("no props screen is open");
        if (open != screen) {
            // The pop-up scheduler replaced the screen with one on its own menu: the
            // visit goes on there, where it stopped when the screen is of the same
            // type, else from its first entry.
            if (screen && ++replacements > kMostReplacements) return fail("the props screen keeps being replaced");
            if (screen && open->type() != screen->type()) row = 0;
            screen = open;
            // Kept for takeShownViews(), and also alive until then, so a later screen cannot turn
            // up at the same address and be taken for this one.
            shown_.push_back(screen);
        }
        if (row >= screen->menus().size()) return true;
        // The row moves on only after a full visit. If the visit failed because the screen went
        // away, the same entry is tried on the screen that took its place; if the screen is still
        // open, the failure is real and failure_ already says why.
        if (visitEntry(*screen, row)) {
            ++row;
        } else if (isOpen(*screen)) {
            return false;
        }
    }
}

bool PropsPageTour::visitEntry(PropsMenuScreen& screen, size_t row) {
    const std::string menuId = screen.menus()[row]->menu_id.value_or("");
    if (!tapEntry(screen, static_cast<long>(row))) return fail("the menu did not take the tap on " + menuId);
    // No sub-page is asked for yet: whichever one the entry opens with counts.
    if (!visit(screen, menuId, std::nullopt)) return false;
    // The entry's other sub-pages: the rows of the landscape screens' sub-menu,
    // the questionnaire behind the portrait day-welfare page's switch. A tap on the
    // entry the screen opened expanded folds its sub-menu: a second tap opens it.
    if (screen.look().subMenuIds.count(base::intValue(menuId)) && !subMenuShown(screen)) {
        if (!tapEntry(screen, static_cast<long>(row))) return fail("the menu did not take the tap on " + menuId);
        if (!visit(screen, menuId, std::nullopt)) return false;
    }
    if (subMenuShown(screen)) {
        const auto subMenu = screen.subMenuView();
        // The first visit has already covered this sub-page, so the loop leaves it out: with three
        // rows and row 0 shown, rows 1 and 2 are visited.
        const long shown = screen.pane().indexRow();
        for (long subRow = 0; subRow < subMenu->numberOfRowsInSection(0); ++subRow) {
            if (subRow == shown) continue;
            if (!tapRow(*subMenu, subRow)) return fail("the sub-menu of " + menuId + " took no tap");
            if (!visit(screen, menuId, subRow)) return false;
        }
        // The open sub-menu lies over the entries below; a second tap on its entry
        // folds it.
        if (!tapEntry(screen, static_cast<long>(row)) ||
            !road_.waitUntil([&] { return !isOpen(screen) || (!subMenuShown(screen) && quiet_()); }) ||
            !isOpen(screen)) {
            // Also reached when the screen closed during the wait. visitEachPage() tells the two
            // cases apart with isOpen().
            return fail("the sub-menu of " + menuId + " stays open");
        }
    }
    // The title is looked for only inside the pane, and the cast below gives null when the text
    // belongs to something other than a button. Pages without the switch therefore skip this part.
    const auto questionnaire = findByText(PropsDaySwitch::kQuestionnaireTitle, screen.pane().tableView());
    const auto toggle = std::dynamic_pointer_cast<ui::Button>(questionnaire);
    // When the questionnaire is the sub-page already shown, it has been visited and the switch is
    // left alone.
    if (toggle && usable(*toggle) && screen.pane().indexRow() != kQuestionnaireIndex) {
        if (!isOrIsUnder(tap(toggle), *toggle)) return fail("the day switch of " + menuId + " took no tap");
        if (!visit(screen, menuId, kQuestionnaireIndex)) return false;
    }
    return true;
}

std::shared_ptr<PropsMenuScreen> PropsPageTour::openScreen() {
    for (const auto& container : MainRoad::propsScreens()) {
        if (auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(container)) return screen;
    }
    return nullptr;
}

bool PropsPageTour::isOpen(const PropsMenuScreen& screen) {
    // Compares addresses, which is sound only while the caller keeps the screen alive, as
    // visitEachPage() does.
    const auto open = MainRoad::propsScreens();
    return std::any_of(open.begin(), open.end(), [&screen](const auto& c) { return c.get() == &screen; });
}

// Waits until the menu's page is bound, on the wanted sub-page if one is given, and then does all
// that a visit consists of. Returns false with a reason when the page does not show, a game gets
// stuck or a pop-up stays; a page with nothing to tap is still a full visit.
bool PropsPageTour::visit(const PropsMenuScreen& screen, const std::string& menuId, std::optional<long> subIndex) {
    std::shared_ptr<PropsPageCell> page;
    if (!road_.waitUntil([&] {
            // Looked up anew in each round, because a reload may put another cell in place; after
            // the wait, page is the one that met the condition.
            page = boundPage(screen, menuId);
            return !isOpen(screen) || (page && (!subIndex || screen.pane().indexRow() == *subIndex) && quiet_());
        }) ||
        !isOpen(screen)) {
        return fail("the page of menu " + menuId + (subIndex ? "/" + std::to_string(*subIndex) : "") +
                    " did not show");
    }
    ++visits_;
    // A cell can serve several visits, so it is kept only once.
    if (std::find(shown_.begin(), shown_.end(), page) == shown_.end()) shown_.push_back(page);
    layOutAndPaint();
    bool acted = takeMainAction(page);
    // A game is tried only when no main action was taken. The result tells of a failure, while
    // acted tells whether a game was really played.
    if (!acted && !playGame(page, acted)) return false;
    if (acted) ++actions_;
    // The pop-ups have to go before the list below is walked, since they would take the taps meant
    // for its rows.
    if (!closePopUps()) return fail("a pop-up over the page of menu " + menuId + " stays");
    return visitPageList(screen, menuId);
}

bool PropsPageTour::visitPageList(const PropsMenuScreen& screen, const std::string& menuId) {
    // The list as the page shows it now: a claim's reply binds the page again.
    auto pageList = [&]() -> std::shared_ptr<ui::TableView> {
        const auto page = boundPage(screen, menuId);
        if (!page) return nullptr;
        return findView<ui::TableView>(page, [](const ui::TableView& table) {
            // The page's own list is told from other tables in it by the type of its data source.
            return std::dynamic_pointer_cast<VZPorPrivilegeMenuController>(table.dataSource()) != nullptr;
        });
    };
    const auto list = pageList();
    if (!list) return true;
    const long rows = list->numberOfRowsInSection(0);
    // The row selected at the start was already painted and acted on by visit(), so the loop
    // passes over it. With no selection every row is visited.
    const auto first = list->indexPathForSelectedRow();
    for (long row = 0; row < rows; ++row) {
        if (first && first->row == row) continue;
        // Fetched again for each row, since the action on the row before may have bound the page
        // anew and left the old table behind.
        const auto shown = pageList();
        if (!shown || row >= shown->numberOfRowsInSection(0)) return fail("the list of menu " + menuId + " went away");
        if (!tapRow(*shown, row) || !road_.waitUntil([&] {
                // Asks the same table that took the tap. Closing of the screen ends the wait early
                // and is reported as a failure, after which visitEachPage() goes on with the new
                // screen.
                const auto selected = shown->indexPathForSelectedRow();
                return !isOpen(screen) || (selected && selected->row == row && quiet_());
            }) ||
            !isOpen(screen)) {
            return fail("row " + std::to_string(row) + " of the list of menu " + menuId + " did not show");
        }
        ++visits_;
        layOutAndPaint();
        if (takeMainAction(boundPage(screen, menuId))) ++actions_;
        if (!closePopUps()) return fail("a pop-up over row " + std::to_string(row) + " of menu " + menuId + " stays");
    }
    return true;
}

std::vector<std::shared_ptr<ui::View>> PropsPageTour::takeShownViews() {
    std::vector<std::shared_ptr<ui::View>> shown;
    // The swap leaves shown_ empty, so the tour no longer keeps these views alive, and a later
    // call gives only what was shown since.
    shown.swap(shown_);
    return shown;
}

// The menu is either a table or a collection strip, and each has its own way to scroll and find a
// cell. For another kind of menu the result is false, as for a tap that missed.
bool PropsPageTour::tapEntry(PropsMenuScreen& screen, long row) {
    if (auto list = dynamic_cast<ui::TableViewController*>(&screen.menu())) return tapRow(*list->tableView(), row);
    if (auto strip = dynamic_cast<ui::CollectionViewController*>(&screen.menu())) {
        const auto item = ui::IndexPath::forItem(row);
        strip->collectionView()->scrollToItemAtIndexPath(item, ui::CollectionView::kScrollPositionCenteredHorizontally,
                                                         false);
        // The scroll moves the strip without animation; the layout then creates the cell that is
        // asked for next.
        strip->collectionView()->layoutIfNeeded();
        const auto cell = strip->collectionView()->cellForItemAtIndexPath(item);
        return cell && isOrIsUnder(tap(cell), *cell);
    }
    return false;
}

bool PropsPageTour::subMenuShown(const PropsMenuScreen& screen) {
    const auto& frame = screen.bgImage();
    // The sub-menu can exist while folded, so its background image decides: it must be in a window
    // and not hidden.
    return screen.subMenuView() && frame && frame->window() && !frame->isHidden();
}

std::shared_ptr<PropsPageCell> PropsPageTour::boundPage(const PropsMenuScreen& screen, const std::string& menuId) {
    // Until the pane has switched to this menu, its first row may still hold the page of the entry
    // before. The null makes the callers wait on.
    if (screen.pane().eventID() != menuId) return nullptr;
    return std::dynamic_pointer_cast<PropsPageCell>(
        screen.pane().tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0)));
}

void PropsPageTour::layOutAndPaint() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    // The picture itself is not used; rendering runs the drawing code of all that is shown. The
    // returned surface belongs to the caller and has to be destroyed.
    cairo_surface_destroy(gfx::Painter::renderScreen(ui::Screen::scale()));
}

// Does not wait for the reply; closePopUps() does that afterwards. False means that there was no
// usable button or that another view took the tap.
bool PropsPageTour::takeMainAction(const std::shared_ptr<PropsPageCell>& page) {
    const auto button = mainActionOf(page);
    return button && isOrIsUnder(tap(button), *button);
}

// Hands the page to the game it belongs to, each game having two page types. Other pages return
// true and leave played as it was, so false is kept for a game that got stuck.
bool PropsPageTour::playGame(const std::shared_ptr<PropsPageCell>& page, bool& played) {
    if (auto cards = std::dynamic_pointer_cast<VZJHLuckyCardCell>(page)) return playCards(cards->startBtn(), played);
    if (auto cards = std::dynamic_pointer_cast<VZJHPorLuckyCardCell>(page)) return playCards(cards->startBtn(), played);
    if (auto recharge = std::dynamic_pointer_cast<VZJHInfiniteRechargeCell>(page)) {
        return playRecharge(*recharge, played);
    }
    if (auto recharge = std::dynamic_pointer_cast<VZJHPorInfiniteRechargeCell>(page)) {
        return playRecharge(*recharge, played);
    }
    return true;
}

bool PropsPageTour::playCards(const std::shared_ptr<ui::Button>& startButton, bool& played) {
    // The intro and the shuffle; the flip of the card and the result after the reply.
    constexpr double kShuffle = 4;
    constexpr double kResult = 4;
    // A start button that is missing or not usable means there is nothing to play now, which is no
    // failure.
    if (!startButton || !usable(*startButton)) return true;
    if (!isOrIsUnder(tap(startButton), *startButton)) return fail("the start button of the lucky card took no tap");
    // The reply to the start decides whether the token shop or the game opens, so neither is
    // looked for before it is in.
    if (!road_.waitUntil(quiet_)) return fail("the lucky card's start did not end");
    if (const auto shop = onWindows<VZJHBuyLuckFlopView>()) {
        shown_.push_back(shop);
        tap(shop->closeBtn());
        // Closing the shop completes the step, but played stays false, so it is not counted as an
        // action.
        return road_.waitUntil([&] { return !shop->window() && quiet_(); }) || fail("the token shop stays open");
    }
    const auto game = onWindows<VZJHThumbCardView>();
    if (!game) return fail("the lucky card's start opened neither the game nor the shop");
    shown_.push_back(game);
    clock_.advance(kShuffle);
    // The card on the right is always the guess. If it does not take the tap, the round counts as
    // not played, but the game is still closed below.
    played = usable(*game->cardRight()) && isOrIsUnder(tap(game->cardRight()), *game->cardRight());
    if (!road_.waitUntil(quiet_)) return fail("the card's flop did not end");
    clock_.advance(kResult);
    // The prizes of a right guess show over the game.
    if (!takePopUps()) return fail("a pop-up over the card game stays");
    const ui::Rect window = game->window() ? game->window()->frame() : ui::Rect{};
    // A tap 4 points inside the window's corner closes the game: a window at (0, 0) is tapped at
    // (4, 4). The same point is used when the game has already left its window.
    tapAt({window.x() + 4, window.y() + 4});
    return road_.waitUntil([&] { return !game->window() && quiet_(); }) || fail("the card game stays open");
}

// Starts the recharge game, confirms it, waits out the countdown, taps while the tap window is
// open and waits for the end. Page has to offer tapTarget(), step(), isTapWindowOpen() and the two
// lengths in seconds, which lets both page types share this code.
template <class Page>
bool PropsPageTour::playRecharge(Page& page, bool& played) {
    const auto& target = page.tapTarget();
    // Only step 1 can be started. A missing target, another step or a tap taken by another view
    // leaves the game unplayed without a failure.
    if (!target || page.step() != 1 || !isOrIsUnder(tap(target), *target)) return true;
    if (!road_.waitUntil(quiet_)) return fail("the recharge game's tap did not end");
    // With no chance left the page says so instead of asking.
    const auto confirmation = onWindows<VZJHPopTipsView>();
    if (!confirmation) return true;
    tap(confirmation->sureBtn());
    if (!road_.waitUntil(quiet_)) return fail("the recharge game's start did not end");
    // Half a second more than the countdown, so that the tap window has opened when the loop below
    // asks for it.
    clock_.advance(Page::kCountdownSeconds + 0.5);
    for (int i = 0; i < 3 && page.isTapWindowOpen(); ++i) {
        // The tap stands on the left of the || so that it is made in each round, even after an
        // earlier one has counted.
        played = isOrIsUnder(tap(target), *target) || played;
    }
    // Goes past the end of the tap window, so the game finishes by itself before its last reply is
    // awaited.
    clock_.advance(Page::kWindowSeconds + 0.5);
    return road_.waitUntil(quiet_) || fail("the recharge game's end did not end");
}

bool PropsPageTour::closePopUps() {
    // Draws and games run their animations for a second or two before their
    // pop-ups show; a prize's pop-up may follow a few seconds later.
    constexpr double kAnimations = 4;
    // The reply comes first, because the animations it starts are timed from its arrival; time
    // moved on before that would not cover them.
    if (!road_.waitUntil(quiet_)) return false;
    clock_.advance(kAnimations);
    return takePopUps();
}

// Each round taps what it finds and looks again in the next, which also catches a pop-up that
// follows another one.
bool PropsPageTour::takePopUps() {
    return road_.waitUntil([this] {
        // The scheduled ones (the lucky gift, the offers) as the road takes them.
        MainRoad::takePopUps();
        const auto window = PropsMainWindow::window();
        // Without the props window there is nothing to close, and only quiet_ is left to wait for.
        if (!window) return quiet_();
        const auto shown = window->subviewsOfType<PropsPopUp>();
        for (const auto& popUp : shown) {
            // A pop-up whose close button is not usable yet is left for a later round; if it never
            // can be closed, the wait runs out and the result is false.
            if (popUp->closeBtn() && usable(*popUp->closeBtn())) tap(popUp->closeBtn());
        }
        // shown was read before the taps, so the wait ends only in a round that found no pop-up at
        // all, not in the one that closed the last.
        return shown.empty() && window->subviewsOfType<VZJHLuckyGiftView>().empty() && quiet_();
    });
}

// Returns false so that it can end a condition, and replaces any earlier reason, such as that of a
// visit given up when its screen was replaced.
bool PropsPageTour::fail(const std::string& why) {
    failure_ = why;
    return false;
}

}  // namespace testsupport
