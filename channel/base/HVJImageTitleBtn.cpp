/*
 * Applies the image-above-title insets once, on waking; nothing here repeats the layout later.
 */
#include "channel/base/HVJImageTitleBtn.h"

#include "channel/base/JVImageTitleSpacing.h"

void HVJImageTitleBtn::awakeFromNib() {
    JVImageTitleSpacing::layoutButtonWithEdgeInsetsStyle(*this, JVImageTitleSpacing::kImageTop, kImageTitleSpace);
}
