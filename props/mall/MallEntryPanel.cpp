/*
 * Builds the buttons, countdown and item texts of an entry's panel once and then refills the same
 * views for whichever entry is shown. The state views and the item texts are updated apart from
 * each other: showState() picks buttons from MallEntry::state(), while fillItemTexts() stacks the
 * two lists and reports how far down the daily one reaches. Because views are reused, both set or
 * hide whatever an earlier entry may have left behind. The countdown's text is not written here.
 */
#include "props/mall/MallEntryPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "props/mall/MallEntry.h"

namespace {

const ui::Color kTitleColor = ui::Color::rgb(183, 97, 12);
const ui::Color kDescColor = ui::Color::rgb(164, 100, 36);
const ui::Color kStateTitleColor = ui::Color::rgb(143, 62, 13);

std::shared_ptr<ui::Label> label(const ui::Font& font, ui::Color color, int lines) {
    auto view = std::make_shared<ui::Label>();
    view->setFont(font);
    view->setTextColor(color);
    view->setTextAlignment(ui::TextAlignment::Left);
    view->setNumberOfLines(lines);
    return view;
}

}  // namespace

// The style is copied, but its imageFolder stays a pointer, so the characters behind it must live
// as long as anyone reads style().
MallEntryPanel::MallEntryPanel(const Style& style, ui::View& buttonParent, ui::View* textParent) : style_(style) {
    const auto buttonFont = ui::Font::namedOrSystem("FZCuYuan-M03S", style.buttonFontSize);
    countLabel_ = std::make_shared<ui::Label>();
    countLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", style.countFontSize));
    countLabel_->setTextColor(ui::Color::rgb(235, 46, 20));
    countLabel_->setTextAlignment(ui::TextAlignment::Right);
    buttonParent.addSubview(countLabel_);
    stateBtn_ = std::make_shared<ui::Button>();
    stateBtn_->setBackgroundImage(ui::Image::named(std::string(style.imageFolder) + "btn_lottery_normal"));
    stateBtn_->setTitleColor(kStateTitleColor);
    stateBtn_->titleLabel()->setFont(buttonFont);
    buttonParent.addSubview(stateBtn_);
    disableBtn_ = std::make_shared<ui::Button>();
    disableBtn_->setTitle("已领取");
    disableBtn_->setBackgroundImage(ui::Image::named(std::string(style.imageFolder) + "btn_re_disable"));
    disableBtn_->setTitleColor(ui::Color::rgb(89, 89, 89));
    disableBtn_->titleLabel()->setFont(buttonFont);
    buttonParent.addSubview(disableBtn_);
    // Without a textParent the four item labels stay null, so fillItemTexts() must not be called
    // on such a panel.
    if (!textParent) return;
    const auto titleFont = ui::Font::namedOrSystem("FZCuYuan-M03S", 8 * style.scale);
    const auto descFont = ui::Font::namedOrSystem("Helvetica", 8 * style.scale);
    getnowTitle_ = label(titleFont, kTitleColor, 1);
    getnowDesc_ = label(descFont, kDescColor, 0);
    getdayTitle_ = label(titleFont, kTitleColor, 1);
    getdayDesc_ = label(descFont, kDescColor, 0);
    for (const auto& view : {getnowTitle_, getnowDesc_, getdayTitle_, getdayDesc_}) textParent->addSubview(view);
}

void MallEntryPanel::hideState() {
    countLabel_->setHidden(true);
    stateBtn_->setHidden(true);
    disableBtn_->setHidden(true);
}

void MallEntryPanel::showState(const RPList& entry, const Places& places) {
    // Each case below shows just the views it needs, so all are hidden first; otherwise a panel
    // going from Buy to Claim would keep its inert button and countdown.
    hideState();
    switch (MallEntry::state(entry)) {
        case MallEntry::State::Claimed:
            // The title is set again although the constructor set it, because the Buy case gives
            // this same button another one.
            disableBtn_->setTitle("已领取");
            disableBtn_->setFrame(places.centre);
            disableBtn_->setHidden(false);
            break;
        case MallEntry::State::Claim:
            setStateTitle("一键领取");
            stateBtn_->setFrame(places.centre);
            stateBtn_->setHidden(false);
            break;
        case MallEntry::State::Buy:
            setStateTitle(MallEntry::buyTitle(entry));
            stateBtn_->setFrame(places.buy);
            stateBtn_->setHidden(false);
            disableBtn_->setTitle("免费激活");
            disableBtn_->setFrame(places.free);
            disableBtn_->setHidden(false);
            countLabel_->setFrame(places.countdown);
            countLabel_->setHidden(!MallEntry::countsDown(entry));
            break;
    }
}

// Takes one of two ways to set the title, fixed by the style for the panel's whole life, so plain
// and styled titles never mix on one button. The styled text carries its own font and colour,
// matching those the constructor gave the button.
void MallEntryPanel::setStateTitle(const std::string& title) {
    if (!style_.shadowedTitles) {
        stateBtn_->setTitle(title);
        return;
    }
    stateBtn_->setAttributedTitle(ui::AttributedString(
        title, ui::TextAttributes()
                   .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", style_.buttonFontSize))
                   .withForegroundColor(kStateTitleColor)
                   .withShadow({ui::Color::rgb(252, 232, 109), {0, 1}, 0})));
}

// Places the free list first, since the daily list hangs from its bottom edge. The free title
// keeps the y its frame already has, so the caller decides that position by framing getnowTitle()
// beforehand.
double MallEntryPanel::fillItemTexts(const RPList& entry, double scrollWidth, double firstDailyY,
                                     double shownBottom) {
    const double measureWidth = scrollWidth - 30;
    const auto place = [&](const std::shared_ptr<ui::Label>& title, const std::shared_ptr<ui::Label>& desc,
                           const char* heading, const std::vector<Items>& items, double y) {
        title->setText(heading);
        title->setFrame({style_.titleX, y, scrollWidth - style_.titleInset, style_.lineHeight});
        // What can show of the text: its lines are no lower than a point size apart,
        // and the one after the last shown decides where that one ends.
        const double size = desc->font().pointSize();
        // With a font of 8 points and 25 points left below the title, ceil(25 / 8) + 1 = 5 lines
        // are made. An infinite shownBottom is cut to 100 * 8 = 800 points, which keeps the
        // division and the cast to size_t finite; a title already below shownBottom gives a reach
        // of 0 and one line.
        const double reach = std::clamp(shownBottom - title->frame().maxY(), 0.0, double(kMostLines) * size);
        const std::string lines = MallEntry::itemLines(items, size_t(std::ceil(reach / size)) + 1);
        desc->setText(lines);
        // Rounded up and given one point more, so that a fractional text height does not cut the
        // last line.
        const double height = std::ceil(ui::TextLayout::boundingSize(ui::AttributedString(lines), measureWidth,
                                                                     desc->font(), std::max(reach, 1.0))
                                            .height) +
                              1;
        desc->setFrame({style_.descX, title->frame().maxY(), scrollWidth - style_.descInset, height});
        title->setHidden(false);
        desc->setHidden(false);
    };
    const auto& free = entry.free_items;
    const bool hasFree = free && !free->empty();
    if (hasFree) {
        place(getnowTitle_, getnowDesc_, "立即领取", *free, getnowTitle_->frame().y());
    } else {
        // Hiding leaves the frames alone, so the free title's y is still there for the next entry
        // that has free items.
        getnowTitle_->setHidden(true);
        getnowDesc_->setHidden(true);
    }
    const auto& daily = entry.items;
    if (!daily || daily->empty()) {
        getdayTitle_->setHidden(true);
        getdayDesc_->setHidden(true);
        // The result is 0 even when the free list shows, so it cannot serve as the height of all
        // the text.
        return 0;
    }
    place(getdayTitle_, getdayDesc_, "每日领取", *daily, hasFree ? getnowDesc_->frame().maxY() : firstDailyY);
    return getdayDesc_->frame().maxY();
}
