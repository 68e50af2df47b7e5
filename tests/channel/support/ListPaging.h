#pragma once

#include "platform/ui/RefreshComponent.h"

class JVRefreshViewController;

namespace testsupport {

// Scrolls the list to its end, as a player would to load more: the footer's
// loading runs when it is there and idle. The caller runs what is due.
void scrollToEnd(JVRefreshViewController& screen);
// The footer's state; Idle when there is none.
ui::RefreshComponent::State footerStateOf(JVRefreshViewController& screen);

}  // namespace testsupport
