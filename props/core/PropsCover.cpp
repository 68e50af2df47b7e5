#include "props/core/PropsCover.h"

#include "platform/ui/Button.h"
#include "platform/ui/VisualEffectView.h"

std::shared_ptr<ui::Button> PropsCover::make(ui::Rect bounds, ui::Color background, double blurAlpha) {
    auto cover = std::make_shared<ui::Button>(bounds);
    cover->setBackgroundColor(background);
    // The blur is placed in the cover's own coordinates, so it starts at 0,0: for bounds at 20,40,
    // using bounds itself would shift it by 20,40 again.
    auto blur = std::make_shared<ui::VisualEffectView>(ui::BlurEffectStyle::Dark,
                                                       ui::Rect{0, 0, bounds.width(), bounds.height()});
    blur->setAlpha(blurAlpha);
    cover->addSubview(blur);
    return cover;
}
