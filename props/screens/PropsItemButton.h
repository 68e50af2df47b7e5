#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "props/core/Items.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// What the item buttons share: a button showing one prize item as its icon
// (loaded from the item's address) on a framed background (iconBg), a count badge
// (num) in the icon's corner, the name under it and, on some kinds, a masking image
// over the icon. The buttons have no target of their own: the host adds one and
// reads the bound record back from the sender's model. Main queue only.
class PropsItemButton : public ui::Button {
public:
    const std::shared_ptr<ui::ImageView>& iconBg() const { return iconBg_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<ui::Label>& num() const { return num_; }
    const std::shared_ptr<ui::Label>& name() const { return name_; }
    // nullptr on a button without masking.
    const std::shared_ptr<ui::ImageView>& maskingIcon() const { return maskingIcon_; }

    // The size of text set in font wrapped at width, each side rounded up to a
    // whole point; of a long text, only as far as a view of shownHeight shows it
    // (ui::TextLayout::boundingSize; 0: all of it).
    static ui::Size measure(const std::string& text, const ui::Font& font, double width, double shownHeight = 0);

protected:
    struct Look {
        ui::Color numBackground;
        bool masking;
    };
    explicit PropsItemButton(Look look);

    // The shown parts of an item: its icon, its name and its count; returns the
    // name's measured size at nameWidth and the count's at countWidth.
    struct Measured {
        ui::Size name;
        ui::Size count;
    };
    Measured showItem(const Items& item, double nameWidth, double countWidth);
    // How much of the name can show: no more than the button's height (the button
    // is framed before it shows an item); a long name is measured no further.
    double nameShownHeight() const;

private:
    std::shared_ptr<ui::ImageView> iconBg_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::Label> num_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::ImageView> maskingIcon_;
};
