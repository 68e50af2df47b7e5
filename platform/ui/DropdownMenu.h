#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/DropdownMenuDataSource.h"
#include "platform/ui/DropdownMenuDelegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace ui {

class ImageView;
class Label;
class ScrollView;

// A drop-down menu: a title with a turning arrow at its right end; a tap opens the
// list of options right under it (on the menu's window, over everything, as wide as
// the menu) and turns the arrow over; a tap on an option closes the list, shows the
// option as the title and tells the delegate; a tap on the title or outside the
// list closes it without a choice. Each opening reads the options from the data
// source again. The list closes when the menu is hidden or leaves its window.
// Main queue.
class DropdownMenu : public Control {
public:
    static constexpr double kArrowTurnDuration = 0.25;
    static constexpr double kArrowMarginRight = 8;
    static constexpr double kOptionPadding = 8;

    explicit DropdownMenu(Rect frame = {});
    ~DropdownMenu() override;

    std::shared_ptr<DropdownMenuDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<DropdownMenuDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<DropdownMenuDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<DropdownMenuDelegate> delegate) { delegate_ = std::move(delegate); }

    // The title: its text, font, colour and alignment are the label's.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    std::string title() const;
    void setTitle(const std::string& title);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);

    const std::shared_ptr<ImageView>& rotateIconView() const { return arrowView_; }
    void setRotateIcon(std::shared_ptr<const Image> image);
    Size rotateIconSize() const { return arrowSize_; }
    void setRotateIconSize(Size size);

    // The look of the options, used from the next opening on.
    void setOptionFont(const Font& font) { optionFont_ = font; }
    void setOptionTextColor(const Color& color) { optionTextColor_ = color; }
    void setOptionBgColor(const Color& color) { optionBgColor_ = color; }
    // The line between two options.
    void setOptionLineColor(const Color& color) { optionLineColor_ = color; }
    void setOptionTextAlignment(TextAlignment alignment) { optionTextAlignment_ = alignment; }
    void setOptionIconSize(Size size) { optionIconSize_ = size; }

    bool isOpen() const { return static_cast<bool>(cover_); }
    // Reads the options and opens the list; nothing when open or in no window.
    void showDropDown();
    void hideDropDown();
    // The list's option rows while open (tap one to choose it); empty when closed.
    std::vector<std::shared_ptr<Control>> optionRows() const;
    // The list under the menu while open.
    const std::shared_ptr<ScrollView>& optionsList() const { return list_; }

    void setHidden(bool hidden) override;
    void layoutSubviews() override;

protected:
    void didMoveToSuperview() override;

private:
    class OptionRow;
    struct Option {
        std::string title;
        double height = 0;
        std::shared_ptr<const Image> icon;
    };

    void toggle();
    void readOptions();
    void choose(size_t index);
    void turnArrow(bool open);

    std::weak_ptr<DropdownMenuDataSource> dataSource_;
    std::weak_ptr<DropdownMenuDelegate> delegate_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> arrowView_;
    EdgeInsets titleEdgeInsets_;
    Size arrowSize_{15, 15};
    Font optionFont_ = Font::systemFont(14);
    Color optionTextColor_ = Color::black();
    Color optionBgColor_ = Color::white();
    Color optionLineColor_ = Color::rgb(220, 220, 220);
    TextAlignment optionTextAlignment_ = TextAlignment::Left;
    Size optionIconSize_{15, 15};
    std::vector<Option> options_;
    // While open: a clear cover over the window (a tap on it closes) holding the list.
    std::shared_ptr<Control> cover_;
    std::shared_ptr<ScrollView> list_;
};

}  // namespace ui
