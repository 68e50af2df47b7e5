#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "props/core/RPList.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// An entry button of the resource cabinet: the entry's picture, name and price on
// the item background (its selected look when chosen), with the free-claim tip while
// the entry is activated and its items unclaimed. One class serves both
// orientations (the landscape and portrait layouts differ only in frames, fonts and
// images). Main queue only.
class VZResourceBtn : public ui::Button {
public:
    explicit VZResourceBtn(bool landscape);

    void setModel(const RPList& entry);
    const std::optional<RPList>& model() const { return model_; }

    const std::shared_ptr<ui::ImageView>& prop_getImg() const { return prop_getImg_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<ui::Label>& name() const { return name_; }
    const std::shared_ptr<ui::Label>& money() const { return money_; }

private:
    bool landscape_;
    std::optional<RPList> model_;
    std::shared_ptr<ui::ImageView> prop_getImg_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::Label> money_;
};
