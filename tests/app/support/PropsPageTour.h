#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PropsMenuScreen;
class PropsPageCell;
namespace base {
class TestDispatcher;
}
namespace ui {
class View;
}

namespace testsupport {

class MainRoad;

// A player's visit of every page the open props screen lists, as the screen's own
// menu offers them: each entry tapped in the menu in turn (and each row of its
// sub-menu, or the questionnaire behind the day-welfare page's switch), its page
// bound to the pane, everything on screen laid out and painted, the page's main
// action taken where it has one (a draw on a turntable, the first claimable row,
// tier or sign-in stage, a mini-game played), then every pop-up the visit raised
// closed; the same for each row of a portrait page's own tier or activity list. The entries are
// the screen's, so a page added to the menus joins by itself. The pop-ups that come
// due meanwhile are taken as the road takes them; when the pop-up scheduler
// replaces the screen with one on its own menu, the visit goes on in the new one.
// Waits through the road (replies over loopback, short steps of virtual time);
// quiet() says whether every request has ended. Main thread only.
class PropsPageTour {
public:
    PropsPageTour(MainRoad& road, base::TestDispatcher& clock, std::function<bool()> quiet);

    // Visits every entry of the open screen once; false when a page does not show
    // (failure() says which and why).
    bool visitEachPage();
    // The screens and pages the visits showed since the last call, each once.
    std::vector<std::shared_ptr<ui::View>> takeShownViews();
    // How many pages were visited, and on how many a main action was taken.
    size_t visits() const { return visits_; }
    size_t actions() const { return actions_; }
    const std::string& failure() const { return failure_; }

private:
    // The sub index of the questionnaire under the day-welfare menu.
    static constexpr long kQuestionnaireIndex = 1;
    // How often the scheduler may replace the screen during one visit: each of its
    // queued screens once.
    static constexpr int kMostReplacements = 8;

    static std::shared_ptr<PropsMenuScreen> openScreen();
    static bool isOpen(const PropsMenuScreen& screen);
    // Taps the entry and visits its page and sub-pages; false when one does not
    // show or the screen was replaced meanwhile.
    bool visitEntry(PropsMenuScreen& screen, size_t row);

    // Waits for the page of the menu (at the sub index, when given) to show, then
    // paints it, takes its main action and closes the pop-ups.
    bool visit(const PropsMenuScreen& screen, const std::string& menuId, std::optional<long> subIndex);
    // The other rows of the page's own list of tiers or activities (the portrait
    // privilege and total-charge pages), each chosen in turn, painted and its main
    // action taken, as the landscape sub-menu's rows are.
    bool visitPageList(const PropsMenuScreen& screen, const std::string& menuId);
    bool tapEntry(PropsMenuScreen& screen, long row);
    // Whether a landscape screen's sub-menu is open under an entry.
    static bool subMenuShown(const PropsMenuScreen& screen);
    static std::shared_ptr<PropsPageCell> boundPage(const PropsMenuScreen& screen, const std::string& menuId);
    static void layOutAndPaint();
    // Taps the page's main action when it shows one; whether it did.
    static bool takeMainAction(const std::shared_ptr<PropsPageCell>& page);
    // Plays the page's mini-game when it is one (the lucky card, the infinite
    // recharge) as a player plays it, setting played when a game was played; false
    // when the game went wrong (failure() says how).
    bool playGame(const std::shared_ptr<PropsPageCell>& page, bool& played);
    // The card-flip game from the start button: a card tapped once the cards have
    // shuffled, the game closed with a tap beside the cards (or the token shop
    // closed when it opened instead).
    bool playCards(const std::shared_ptr<ui::Button>& startButton, bool& played);
    // The tapping game: the amount tapped, the start confirmed, the amount tapped in
    // the tapping window; the count goes to the server when the window closes.
    template <class Page>
    bool playRecharge(Page& page, bool& played);
    // Lets the action's replies, animations and delayed steps run, closing every
    // pop-up that shows meanwhile, until none is left.
    bool closePopUps();
    // Closes the pop-ups shown now and those that show while the replies come.
    bool takePopUps();
    bool fail(const std::string& why);

    MainRoad& road_;
    base::TestDispatcher& clock_;
    std::function<bool()> quiet_;
    std::vector<std::shared_ptr<ui::View>> shown_;
    size_t visits_ = 0;
    size_t actions_ = 0;
    std::string failure_;
};

}  // namespace testsupport
