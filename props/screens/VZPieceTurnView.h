#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "props/core/Items.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// One of the eight sectors of a turntable page's prize wheel: the prize's icon in a
// framed slot, its name near the rim, the highlight (selectBtn's selected state and
// background) with the pointer arrow, and a transparent tip button whose tap shows
// the prize's floating tip for 3 s: beside the sector on the page cell (four levels
// up) in landscape, over the portrait mall in portrait. The page builds its wheel
// once (makeWheel) and drives the highlight (moveHighlight). Main queue only.
class VZPieceTurnView : public ui::View {
public:
    static constexpr int kSectorCount = 8;
    static constexpr double kSectorHeight = 118;  // design points
    static constexpr char kChosenImage[] = "VADUVIVO.bundle/mall/frame_turnable_choose";
    static constexpr char kSpecialSlotImage[] = "VADUVIVO.bundle/mall/frame_specialitem";
    // How far up and left of the sector its tip goes over the portrait mall, in
    // design points.
    static constexpr double kTipDistance = 20;

    // Frame in points; the subviews are laid out for the status-bar orientation now.
    explicit VZPieceTurnView(ui::Rect frame = {});

    // Builds the eight sectors of a wheel on wheel (which then takes touches): each
    // sectorWidth x 118 design points, turned by i x 45 degrees clockwise about the
    // point offset points above the wheel's centre, its icon slot kept upright.
    // Sector 0 (pointing up) starts highlighted; arrowImage, when given, replaces
    // the sectors' own arrow.
    static std::vector<std::shared_ptr<VZPieceTurnView>> makeWheel(const std::shared_ptr<ui::View>& wheel,
                                                                   double sectorWidth, double offset,
                                                                   const std::string& arrowImage = {});
    // One highlight step: from loses selection, arrow and chosen frame, to gains them.
    static void moveHighlight(VZPieceTurnView& from, VZPieceTurnView& to);
    // Selected with its arrow and the chosen frame, or none of them.
    void setHighlighted(bool highlighted);

    // Shows the prize: its icon and its name (pages may write the name over).
    void setItem(const Items& item);
    const std::optional<Items>& item() const { return item_; }
    // The page kind handed to the tip (15: the name without count).
    void setType(int64_t type) { type_ = type; }
    int64_t type() const { return type_; }
    // The tip button's action: the prize's tip on the page for 3 s; none while
    // the sector has no prize.
    void tapTurnView();

    const std::shared_ptr<ui::ImageView>& maskingBg() const { return maskingBg_; }
    const std::shared_ptr<ui::ImageView>& iconBg() const { return iconBg_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<ui::Label>& name() const { return name_; }
    const std::shared_ptr<ui::Button>& selectBtn() const { return selectBtn_; }
    const std::shared_ptr<ui::ImageView>& arrow() const { return arrow_; }
    const std::shared_ptr<ui::Button>& tipsBtn() const { return tipsBtn_; }

private:
    void drawIt();

    std::optional<Items> item_;
    int64_t type_ = 0;
    std::shared_ptr<ui::ImageView> maskingBg_;
    std::shared_ptr<ui::ImageView> iconBg_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::Button> selectBtn_;
    std::shared_ptr<ui::ImageView> arrow_;
    std::shared_ptr<ui::Button> tipsBtn_;
};
