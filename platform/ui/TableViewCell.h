#pragma once

#include <string>

#include "platform/ui/ReusableCell.h"

namespace ui {

// A row of a table. Its subviews go into contentView(), which fills the cell. With
// the default selection style a selected cell draws a light grey background under
// its content; subclasses override setSelected(selected, animated) to change their
// look too (calling this one keeps isSelected() and the background right).
class TableViewCell : public ReusableCell {
public:
    // The original platform's preset layouts; cells here build their own content,
    // so the style is kept only for the cell to read.
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };

    // The size a new cell has until its table places it.
    static constexpr Size kDefaultSize{320, 44};

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = {});

    Style style() const { return style_; }
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    virtual void setSelected(bool selected, bool animated);

    void layoutSubviews() override;
    void draw(cairo_t* cr) const override;

private:
    friend class TableView;
    // The table's separator line along the bottom edge, above the content.
    void showSeparator(bool visible, Color color, EdgeInsets insets);

    Style style_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    std::shared_ptr<View> separator_;
    EdgeInsets separatorInset_;
};

}  // namespace ui
