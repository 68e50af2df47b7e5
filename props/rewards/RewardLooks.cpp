/*
 * Draws the parts that reward rows and headers have in common: a claim button by state, a header
 * line on its image, and the tip of a tapped prize. It keeps no state, so callers pass in the
 * views and sizes, and addLine expects its frames already scaled.
 */
#include "props/rewards/RewardLooks.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHPropsButton.h"

namespace {

constexpr char kGiftScreen[] = "1";

}  // namespace

void RewardLooks::showClaimButton(ui::Button& button, int64_t isOpen, int64_t isGet, const ui::Font& font) {
    if (isOpen == 1 && isGet != 1) {
        PropsGiftLooks::setActive(button, kClaim, font);
        return;
    }
    // Only isOpen picks the grey caption: 1/1 gives kClaimed, while 0/1 still gives kClaim.
    PropsGiftLooks::setGrey(button, ui::AttributedString(isOpen == 1 ? kClaimed : kClaim,
                                                         ui::TextAttributes().withFont(font).withForegroundColor(
                                                             PropsGiftLooks::outline())));
}

void RewardLooks::showTip(const VZJHPropsButton& button, bool landscape, double d) {
    if (!button.model()) return;
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setModel(*button.model());
    // A const button yields a pointer to const, but the page lookup takes a mutable view.
    auto tapped = std::const_pointer_cast<ui::View>(button.shared_from_this());
    if (landscape) {
        PropsTipPresenter::showBeside(PropsTipPresenter::enclosingPage(tapped), button, tip,
                                      ui::DesignScale::landscapeScale());
    } else {
        // Only this branch uses d; in landscape the tip is placed by the scale instead.
        PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer(kGiftScreen), button, tip, d);
    }
}

std::shared_ptr<ui::Label> RewardLooks::addLine(ui::View& parent, ui::Rect background, ui::Rect label,
                                                double fontSize, std::shared_ptr<ui::ImageView>& backgroundView) {
    backgroundView = std::make_shared<ui::ImageView>(background);
    backgroundView->setImage(ui::Image::named("VADUVIVO.bundle/gifts/time_titlebg_right"));
    backgroundView->setUserInteractionEnabled(true);
    parent.addSubview(backgroundView);
    auto line = std::make_shared<ui::Label>(label);
    line->setTextAlignment(ui::TextAlignment::Right);
    line->setFont(ui::Font::namedOrSystem(kLineFont, fontSize));
    line->setTextColor(PropsGiftLooks::moneyAmount());
    // The label is a child of the image, so its frame counts from the image's corner and it hides
    // along with it.
    backgroundView->addSubview(line);
    return line;
}
