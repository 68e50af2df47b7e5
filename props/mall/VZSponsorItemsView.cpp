/*
 * Lays out a sponsor card once, for the orientation given at construction, and refills it for each
 * entry. The background and the scroll view come first, because the entry panel puts its texts and
 * buttons into them. setModel keeps a copy of the entry, fills the texts, and then lets the panel
 * show the buttons for the entry's state at places worked out here. A tap derives the state from
 * that copy and runs the matching page block. The countdown text comes from outside, through
 * showTimeLeft, and has to follow setModel, which blanks it.
 */
#include "props/mall/VZSponsorItemsView.h"

#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "props/mall/MallEntry.h"
#include "props/mall/MallEntryPanel.h"

namespace {

using ui::DesignScale;

// The frame comes in already scaled, while the font size is in design points and is scaled here.
std::shared_ptr<ui::Label> label(ui::Rect frame, double size, double scale) {
    auto view = std::make_shared<ui::Label>(frame);
    view->setNumberOfLines(0);
    view->setTextColor(ui::Color::rgb(183, 97, 12));
    view->setTextAlignment(ui::TextAlignment::Center);
    view->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", size * scale));
    return view;
}

}  // namespace

VZSponsorItemsView::VZSponsorItemsView(ui::Rect frame, bool landscape) : ui::View(frame), landscape_(landscape) {
    const double k = landscape ? DesignScale::landscapeScale() : DesignScale::portraitScale();
    const auto s = [k](ui::Rect r) { return ui::Rect{r.x() * k, r.y() * k, r.width() * k, r.height() * k}; };
    descBg_ = std::make_shared<ui::ImageView>(ui::Image::named(
        landscape ? "VADUVIVO.bundle/mall/img_sponsorBg" : "VADUVIVO.bundle/portrait/img_sponsorBg"));
    // Landscape fills the frame it is given; portrait uses its fixed 296 x 120 design size. Later
    // positions are measured from this image, not from the view.
    descBg_->setFrame(landscape ? bounds() : s({0, 0, 296, 120}));
    // The scroll view sits inside this image, so the image has to let touches through to it.
    descBg_->setUserInteractionEnabled(true);
    addSubview(descBg_);
    const double W = descBg_->frame().width();
    const double H = descBg_->frame().height();
    propsImg_ = std::make_shared<ui::ImageView>();
    if (landscape) {
        propsName_ = label({5 * k, 12 * k, W - 10 * k, 18 * k}, 10, k);
        descBg_->addSubview(propsName_);
        ruleContent_ = label(s({25, 36, 60, 12}), 9, k);
        descBg_->addSubview(ruleContent_);
        propsImg_->setFrame(s({36, 50, 32, 32}));
        descBg_->addSubview(propsImg_);
        // For a 108 x 226 card at scale 1 this is 98 x 80 from y 96 to 176, which leaves the last
        // 50 points for the buttons.
        scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{5 * k, 96 * k, W - 10 * k, H - 146 * k});
        scrollView_->setContentSize(scrollView_->frame().size);
    } else {
        propsNameBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/bg_propsname"));
        propsNameBg_->setFrame(s({2, 8, 100, 19}));
        descBg_->addSubview(propsNameBg_);
        propsName_ = label(s({0, 0, 100, 19}), 10, k);
        propsNameBg_->addSubview(propsName_);
        propsImgBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/bg_propsImg"));
        propsImgBg_->setFrame(s({12, 32, 77, 74}));
        descBg_->addSubview(propsImgBg_);
        ruleContent_ = label(s({0, 3, 78, 10}), 9, k);
        propsImgBg_->addSubview(ruleContent_);
        propsImg_->setFrame(s({20, 20, 39, 39}));
        propsImgBg_->addSubview(propsImg_);
        scrollView_ = std::make_shared<ui::ScrollView>(s({95, 32, 105, 78}));
        scrollView_->setContentSize({105 * k, 78 * k});
    }
    descBg_->addSubview(scrollView_);
    const double size = landscape ? 7 * k : 10 * k;
    // The panel gets the scroll view as a raw pointer. panel_ is declared after scrollView_, so it
    // is released first.
    panel_ = std::make_shared<MallEntryPanel>(
        MallEntryPanel::Style{size, size, "VADUVIVO.bundle/mall/", 2 * k, 5 * k, 4 * k, 10 * k, 10 * k, k, true}, *descBg_,
        scrollView_.get());
    const double SW = scrollView_->frame().width();
    // The four texts form a column, the lower two placed from the bottom edge of the one above: at
    // scale 1 they start at 5, 15, 25 and 35.
    panel_->getnowTitle()->setFrame({2 * k, 5 * k, SW - 4 * k, 10 * k});
    panel_->getnowDesc()->setFrame({5 * k, 15 * k, SW - 10 * k, 10 * k});
    panel_->getdayTitle()->setFrame({2 * k, panel_->getnowDesc()->frame().maxY(), SW - 4 * k, 10 * k});
    panel_->getdayDesc()->setFrame({5 * k, panel_->getdayTitle()->frame().maxY(), SW - 10 * k, 10 * k});
    panel_->stateBtn()->addTarget([this](ui::Control&) { stateBtnClick(); },
                                  ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside);
}

void VZSponsorItemsView::setModel(const RPList& entry) {
    model_ = entry;
    propsImg_->setImageURL(entry.prop_img.value_or(""));
    propsName_->setText(entry.title.value_or(""));
    ruleContent_->setText(entry.rule_content.value_or(""));
    const double k = landscape_ ? DesignScale::landscapeScale() : DesignScale::portraitScale();
    // The returned bottom edge becomes the height of the scroll content, so long item texts can be
    // scrolled. A result that isn't above 0 leaves the content size as it was.
    const double bottom =
        panel_->fillItemTexts(entry, scrollView_->frame().width(), panel_->getnowDesc()->frame().maxY(),
                              std::numeric_limits<double>::infinity());
    if (bottom > 0) scrollView_->setContentSize({landscape_ ? frame().width() - 10 * k : 105 * k, bottom});
    const double W = descBg_->frame().width();
    const double H = descBg_->frame().height();
    MallEntryPanel::Places places;
    if (landscape_) {
        // At 108 x 226 and scale 1, buy spans x 6 to 50 and free 55 to 99, both at y 186. A lone
        // centred button spans 32 to 76, and the countdown ends at y 186, right above free.
        places.centre = {W * 0.5 - 22 * k, H - 40 * k, 44 * k, 16 * k};
        places.buy = {6 * k, H - 40 * k, 44 * k, 16 * k};
        places.free = {places.buy.maxX() + 5 * k, H - 40 * k, 44 * k, 16 * k};
        places.countdown = {places.free.x() - 60 * k, places.free.y() - 12 * k, 100 * k, 12 * k};
    } else {
        // At 296 x 120 and scale 1 the buttons share x 216 to 284, to the right of the scroll
        // view's end at 200. From the top come the countdown at y 25 to 37, free at 40 to 66 and
        // buy at 75 to 101.
        places.centre = {W - 80 * k, H * 0.5 - 13 * k, 68 * k, 26 * k};
        places.buy = {W - 80 * k, H - 45 * k, 68 * k, 26 * k};
        places.free = {W - 80 * k, H - 80 * k, 68 * k, 26 * k};
        places.countdown = {W - 80 * k, 25 * k, 68 * k, 12 * k};
    }
    panel_->showState(entry, places);
    // A reused card would otherwise show the previous entry's time until the next showTimeLeft.
    panel_->countLabel()->setText("");
}

void VZSponsorItemsView::showTimeLeft(double seconds) {
    panel_->countLabel()->setText(MallEntry::timeLeftText(seconds));
}

void VZSponsorItemsView::stateBtnClick() {
    if (!model_) return;
    // A block that isn't set makes the tap do nothing, and so does a claimed entry.
    switch (MallEntry::state(*model_)) {
        case MallEntry::State::Claim:
            if (eventpropsBlock_) eventpropsBlock_(*model_);
            break;
        case MallEntry::State::Buy:
            if (eventbuypropsBlock_) eventbuypropsBlock_(*model_);
            break;
        case MallEntry::State::Claimed:
            break;
    }
}
