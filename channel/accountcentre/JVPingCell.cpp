/*
 * Lays a review out on a shadowed card in a table row and works out the row's height; heightFor()
 * and layoutSubviews() must use the same margins or the text no longer fits its card.
 */
#include "channel/accountcentre/JVPingCell.h"

#include <algorithm>

#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "channel/base/JVViewShadow.h"

double JVPingCell::heightFor(JVPingModel& model, double width) {
    // The text loses the card's margins and the review's own on both sides. Only one kMargin is
    // added to the height, because the card starts 12 below the row's top and runs to its bottom:
    // a review 100 high needs a row of 112.
    return JVPingTwoHead::heightFor(model.content, std::max(0.0, width - 2 * kMargin - 2 * JVPingTwoHead::kSideMargin)) +
           kMargin;
}

void JVPingCell::setModel(const std::shared_ptr<JVPingModel>& model) {
    review->setModel(model);
    setNeedsLayout();
}

void JVPingCell::setMyVC(const std::shared_ptr<ui::ViewController>& controller) { review->setMyVC(controller); }

void JVPingCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = std::max(0.0, contentView()->width() - 2 * kMargin);
    bgView->setFrame({kMargin, kMargin, width, std::max(0.0, contentView()->height() - kMargin)});
    review->setFrame(bgView->bounds());
    // Comes last, when the card has its size for this pass.
    JVViewShadow::setShadowWithRadius(*bgView, 10);
}
