/*
 * Builds a prize wheel out of eight turned sectors and moves a highlight around it. makeWheel
 * creates and places the sectors, setItem later gives one its prize, and moveHighlight passes the
 * lit look from one to the next. A tap on the icon column shows a tip made from the stored item
 * and type, so both should be set before the user can tap.
 */
#include "props/screens/VZPieceTurnView.h"

#include <numbers>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"

namespace {

using ui::DesignScale;

// The portrait mall's screen type, over which portrait tips go.
constexpr char kMallType[] = "2";
// The landscape host: tip button, sector, wheel image, the cell's content view, the cell.
constexpr int kHostLevels = 4;

}  // namespace

VZPieceTurnView::VZPieceTurnView(ui::Rect frame) : ui::View(frame) { drawIt(); }

void VZPieceTurnView::drawIt() {
    const auto s = [](ui::Rect r) { return DesignScale::ofStatusBar(r); };
    maskingBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/mall/bg_item_bug"));
    maskingBg_->setFrame(s({30, 38, 32, 32}));
    addSubview(maskingBg_);
    iconBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/mall/frame_item"));
    iconBg_->setFrame(s({26, 34, 40, 40}));
    addSubview(iconBg_);
    icon_ = std::make_shared<ui::ImageView>();
    icon_->setFrame(s({6, 5, 28, 28}));
    // The icon is a child of the slot, so turning the slot back upright in makeWheel takes the
    // icon with it.
    iconBg_->addSubview(icon_);
    name_ = std::make_shared<ui::Label>(s({18, 15, 60, 13}));
    name_->setTextColor(ui::Color::rgb(235, 247, 244));
    name_->setTextAlignment(ui::TextAlignment::Center);
    name_->setFont(ui::Font::boldSystemFont(DesignScale::ofStatusBar(9)));
    addSubview(name_);
    selectBtn_ = std::make_shared<ui::Button>(s({0, 0, 95, 118}));
    addSubview(selectBtn_);
    arrow_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/mall/arrow_lottery_bug"));
    arrow_->setFrame(s({36, 68, 21, 45}));
    selectBtn_->addSubview(arrow_);
    // Added last, so it lies above selectBtn and takes the taps in the icon column, x 26 to 66 and
    // y 0 to 74.
    tipsBtn_ = std::make_shared<ui::Button>(s({26, 0, 40, 74}));
    tipsBtn_->setBackgroundColor(ui::Color::clear());
    tipsBtn_->addTarget([this](ui::Control&) { tapTurnView(); }, ui::kControlEventTouchUpInside);
    addSubview(tipsBtn_);
}

std::vector<std::shared_ptr<VZPieceTurnView>> VZPieceTurnView::makeWheel(const std::shared_ptr<ui::View>& wheel,
                                                                          double sectorWidth, double offset,
                                                                          const std::string& arrowImage) {
    std::vector<std::shared_ptr<VZPieceTurnView>> sectors;
    // Read once, so the wheel needs its final size before this call; a later resize does not move
    // the sectors.
    const ui::Rect bounds = wheel->bounds();
    for (int i = 0; i < kSectorCount; ++i) {
        // Sector 2 gets 2 x pi / 4 = pi / 2, a quarter turn, and points right.
        const double angle = i * std::numbers::pi / 4;
        auto sector = std::make_shared<VZPieceTurnView>(
            ui::Rect{0, 0, DesignScale::ofStatusBar(sectorWidth), DesignScale::ofStatusBar(kSectorHeight)});
        // Every sector turns about the middle of its bottom edge, all at one point.
        sector->layer().anchorPoint = {0.5, 1};
        // With the anchor on the bottom edge, this places that edge's middle and not the sector's
        // own. offset is not scaled here: on a wheel 300 points high, an offset of 10 puts the
        // turning point at y = 140.
        sector->setCenter({bounds.width() / 2, bounds.height() / 2 - offset});
        sector->setTransform(ui::AffineTransform::rotation(angle));
        // Cancels the sector's turn: for sector 2, +90 and -90 degrees add up to 0.
        sector->iconBg_->setTransform(ui::AffineTransform::rotation(-angle));
        sector->maskingBg_->setTransform(ui::AffineTransform::rotation(angle));
        if (!arrowImage.empty()) sector->arrow_->setImage(ui::Image::named(arrowImage));
        wheel->addSubview(sector);
        sector->setUserInteractionEnabled(true);
        sector->setHighlighted(i == 0);
        // The sector pointing down reads its name upright.
        if (i == kSectorCount / 2) sector->name_->setTransform(ui::AffineTransform::rotation(-std::numbers::pi));
        sectors.push_back(sector);
    }
    wheel->setUserInteractionEnabled(true);
    // Runs after the loop, replacing the common slot frame that drawIt gave the first sector.
    sectors[0]->iconBg_->setImage(ui::Image::named(kSpecialSlotImage));
    return sectors;
}

void VZPieceTurnView::setHighlighted(bool highlighted) {
    selectBtn_->setSelected(highlighted);
    arrow_->setHidden(!highlighted);
    // A null image takes the chosen frame off. Both button states get the same image, so pressing
    // the sector does not change its look.
    const auto image = highlighted ? ui::Image::named(kChosenImage) : nullptr;
    selectBtn_->setBackgroundImage(image, ui::kControlStateNormal);
    selectBtn_->setBackgroundImage(image, ui::kControlStateHighlighted);
}

// Clears first and lights second, so passing the same sector twice leaves it lit. Other sectors
// are not touched: from has to be the one lit now, or two stay lit.
void VZPieceTurnView::moveHighlight(VZPieceTurnView& from, VZPieceTurnView& to) {
    from.setHighlighted(false);
    to.setHighlighted(true);
}

// Keeps a copy for the tip. A missing name is written as an empty string, so the former prize's
// name does not stay on the label.
void VZPieceTurnView::setItem(const Items& item) {
    item_ = item;
    icon_->setImageURL(item.icon.value_or(""));
    name_->setText(item.name.value_or(""));
}

void VZPieceTurnView::tapTurnView() {
    auto tip = VZFloatTipView::forItem(item_, type_);
    if (!tip) return;
    // Orientation is read at the tap, while the subviews keep the scale they were built with.
    if (DesignScale::statusBarIsLandscape()) {
        // The host is found by counting superviews from the tip button, so a view added between
        // the button and the page cell means changing kHostLevels too.
        PropsTipPresenter::showBeside(PropsTipPresenter::ancestor(tipsBtn_, kHostLevels), *tipsBtn_, tip,
                                      DesignScale::landscapeScale());
    } else {
        PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer(kMallType), *tipsBtn_, tip,
                                             kTipDistance);
    }
}
