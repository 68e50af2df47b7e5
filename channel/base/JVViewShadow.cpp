/*
 * Writes the corner and shadow settings straight onto the view's layer, so a later call replaces
 * the look an earlier one gave; the short form goes through the long one.
 */
#include "channel/base/JVViewShadow.h"

#include "platform/ui/View.h"

void JVViewShadow::setShadowWithCornerRadius(ui::View& view, double cornerRadius, double shadowRadius, ui::Size offset) {
    view.layer().cornerRadius = cornerRadius;
    view.layer().shadowColor = ui::Color::rgb(230, 230, 230);
    view.layer().shadowOpacity = 0.9;
    view.layer().shadowRadius = shadowRadius;
    view.layer().shadowOffset = offset;
    view.setClipsToBounds(false);
    view.setNeedsDisplay();
}

void JVViewShadow::setShadowWithRadius(ui::View& view, double r) { setShadowWithCornerRadius(view, r, 3, {0, 0}); }
