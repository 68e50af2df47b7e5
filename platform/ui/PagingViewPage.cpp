/*
 * Stores a page's reuse identifier, by move, and its frame.
 */
#include "platform/ui/PagingViewPage.h"

namespace ui {

PagingViewPage::PagingViewPage(std::string reuseIdentifier, Rect frame)
    : View(frame), reuseIdentifier_(std::move(reuseIdentifier)) {}

}  // namespace ui
