#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "props/core/RPList.h"

namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

// The state and item texts of an activatable entry's panel, as the resource cabinet
// and the sponsor cards show them: the action button (claim "一键领取" or buy
// "%@元激活"), the inert button ("已领取" or "免费激活"), the countdown label, and the
// "立即领取" and "每日领取" lists as lines of text. Main queue only.
class MallEntryPanel {
public:
    struct Style {
        double buttonFontSize;    // points
        double countFontSize;     // points
        const char* imageFolder;  // "VADUVIVO.bundle/mall/" or ".../portrait/"
        double titleX, descX;     // item texts' left edges in their scroll view, points
        double titleInset, descInset;  // their widths: the scroll view's minus these
        double lineHeight;        // height of a title, points
        double scale;             // design points to points
        // The action button's titles as styled text with a light shadow one point
        // down (the sponsor cards), or plain (the cabinet).
        bool shadowedTitles;
    };
    // Where the state's views go: 1: one button; 2: buy, free and countdown.
    struct Places {
        ui::Rect centre, buy, free, countdown;
    };

    // Builds the views: the buttons and the count label in buttonParent, the texts
    // in textParent (unless null).
    MallEntryPanel(const Style& style, ui::View& buttonParent, ui::View* textParent);

    // Hides the three state views, then shows the entry's state at places; the
    // countdown only while the entry counts down (its text is the caller's).
    void showState(const RPList& entry, const Places& places);
    // Hides the three state views: no entry is shown.
    void hideState();
    // A list's text holds no more lines than this, however far its scroll view
    // scrolls.
    static constexpr size_t kMostLines = 100;

    // The item lines, each list under its title, the daily list right under the
    // one before it (or at firstDailyY when there are no free items); a list
    // without items hides its pair. Returns the daily text's bottom (0 without).
    // Lines that cannot show are neither made nor measured: those below
    // shownBottom (the lowest point of the scroll view's content that shows; the
    // cabinet's never scrolls, a sponsor card's follows its text: infinity) and
    // beyond kMostLines lines' height.
    double fillItemTexts(const RPList& entry, double scrollWidth, double firstDailyY, double shownBottom);

    const Style& style() const { return style_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::Button>& stateBtn() const { return stateBtn_; }
    const std::shared_ptr<ui::Button>& disableBtn() const { return disableBtn_; }
    const std::shared_ptr<ui::Label>& getnowTitle() const { return getnowTitle_; }
    const std::shared_ptr<ui::Label>& getnowDesc() const { return getnowDesc_; }
    const std::shared_ptr<ui::Label>& getdayTitle() const { return getdayTitle_; }
    const std::shared_ptr<ui::Label>& getdayDesc() const { return getdayDesc_; }

private:
    void setStateTitle(const std::string& title);

    Style style_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::Button> stateBtn_;
    std::shared_ptr<ui::Button> disableBtn_;
    std::shared_ptr<ui::Label> getnowTitle_;
    std::shared_ptr<ui::Label> getnowDesc_;
    std::shared_ptr<ui::Label> getdayTitle_;
    std::shared_ptr<ui::Label> getdayDesc_;
};
