#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVTabDelegate.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

// A segmented tab strip of the account centre's view kit: equally wide title
// buttons (tag 1000 + index) in a bordered box, a separator line (tag 0) centred on
// each boundary between two items, one item in the selected colours. A tap selects
// its item and tells the delegate; setTabStateIndex selects without telling. A strip
// is made only with its line width and colour. Main queue.
class JVTab : public ui::View {
public:
    static constexpr int kItemTagBase = 1000;

    // Clips to its bounds; its border is lineWidth wide in lineColor.
    JVTab(ui::Rect frame, double lineWidth, ui::Color lineColor);

    // Keeps the colours and adds one item per title across the current width,
    // with separators between them. Items of an earlier call stay.
    void setItemsWithTitle(const std::vector<std::string>& titles, ui::Color normalItemColor,
                           ui::Color selectItemColor, ui::Color normalTitleColor, ui::Color selectTitleColor,
                           double titleTextSize, long selectItemNumber);
    // The action of every item: selects it and tells the delegate its index.
    void clickedButton(ui::Button& button);
    // Selects the item of index without telling the delegate; an index without an
    // item leaves every item in the normal colours.
    void setTabStateIndex(long index);

    std::shared_ptr<JVTabDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<JVTabDelegate> delegate) { delegate_ = std::move(delegate); }

    double lineWidth() const { return lineWidth_; }
    const ui::Color& lineColor() const { return lineColor_; }
    const ui::Color& normalItemColor() const { return normalItemColor_; }
    const ui::Color& selectItemColor() const { return selectItemColor_; }
    const ui::Color& normalTitleColor() const { return normalTitleColor_; }
    const ui::Color& selectTitleColor() const { return selectTitleColor_; }

private:
    // Every item in the normal colours but the one whose tag is selectedTag.
    void restyle(int selectedTag);

    std::weak_ptr<JVTabDelegate> delegate_;
    double lineWidth_;
    ui::Color lineColor_;
    ui::Color normalItemColor_;
    ui::Color selectItemColor_;
    ui::Color normalTitleColor_;
    ui::Color selectTitleColor_;
};
