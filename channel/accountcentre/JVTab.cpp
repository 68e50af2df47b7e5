/*
 * Builds a strip of equally wide buttons and recolours them on selection. setItemsWithTitle keeps
 * the colours and makes the buttons, whose tags carry their index. A tap arrives in clickedButton
 * and a selection from code in setTabStateIndex; both end in restyle, which finds the buttons
 * again by tag. The selected index has no field of its own: it shows only in the buttons' colours.
 */
#include "channel/accountcentre/JVTab.h"

#include <climits>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

JVTab::JVTab(ui::Rect frame, double lineWidth, ui::Color lineColor)
    : ui::View(frame), lineWidth_(lineWidth), lineColor_(lineColor) {
    setClipsToBounds(true);
    layer().borderWidth = lineWidth;
    layer().borderColor = lineColor;
}

void JVTab::setItemsWithTitle(const std::vector<std::string>& titles, ui::Color normalItemColor,
                              ui::Color selectItemColor, ui::Color normalTitleColor, ui::Color selectTitleColor,
                              double titleTextSize, long selectItemNumber) {
    normalItemColor_ = normalItemColor;
    selectItemColor_ = selectItemColor;
    normalTitleColor_ = normalTitleColor;
    selectTitleColor_ = selectTitleColor;
    const size_t count = titles.size();
    // The colours above are kept even for an empty list; returning here keeps the width from being
    // divided by zero.
    if (count == 0) return;
    const ui::Rect box = frame();
    const double width = box.width() / double(count);
    for (size_t i = 0; i < count; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect{width * double(i), 0, width, box.height()});
        button->setTitle(titles[i]);
        button->titleLabel()->setFont(ui::Font::systemFont(titleTextSize));
        button->setTag(kItemTagBase + int(i));
        const bool selected = long(i) == selectItemNumber;
        button->setTitleColor(selected ? selectTitleColor : normalTitleColor);
        button->setBackgroundColor(selected ? selectItemColor : normalItemColor);
        // The strip owns the button and the button owns this action, so a strong pointer would
        // keep the strip alive for good.
        std::weak_ptr<ui::View> weak = weak_from_this();
        button->addTarget(
            [weak](ui::Control& tapped) {
                if (auto self = std::static_pointer_cast<JVTab>(weak.lock()))
                    self->clickedButton(static_cast<ui::Button&>(tapped));
            },
            ui::kControlEventTouchUpInside);
        addSubview(button);
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        // With items 75 wide and a line width of 2, the first separator covers x 74 to 76.
        // Separators are added after all buttons so that they lie above the button backgrounds.
        auto line =
            std::make_shared<ui::View>(ui::Rect{width * double(i + 1) - lineWidth_ / 2, 0, lineWidth_, box.height()});
        line->setBackgroundColor(lineColor_);
        addSubview(line);
    }
}

void JVTab::restyle(int selectedTag) {
    for (const auto& subview : subviews()) {
        // Separators carry a tag below the base and are passed over, so they keep the line colour.
        if (subview->tag() < kItemTagBase) continue;
        auto button = std::dynamic_pointer_cast<ui::Button>(subview);
        if (!button) continue;
        const bool selected = button->tag() == selectedTag;
        button->setTitleColor(selected ? selectTitleColor_ : normalTitleColor_);
        button->setBackgroundColor(selected ? selectItemColor_ : normalItemColor_);
    }
}

void JVTab::clickedButton(ui::Button& button) {
    restyle(button.tag());
    // Tag 1002 is reported as index 2. The colours are changed first, so the delegate is called
    // with the strip already in its new state.
    if (auto listener = delegate()) listener->tabDidSelectedItemNumber(*this, button.tag() - kItemTagBase);
}

// Index 2 becomes tag 1002. Comparing with INT_MAX - kItemTagBase before adding keeps the sum
// within the int that restyle takes.
void JVTab::setTabStateIndex(long index) {
    // An index without an item matches no tag (-1 for one beyond the tags' range).
    const long tag = index >= 0 && index <= INT_MAX - kItemTagBase ? index + kItemTagBase : -1;
    restyle(int(tag));
}
