/*
 * Drives and reads a list's loading footer for the paging tests.
 */
#include "tests/channel/support/ListPaging.h"

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

namespace testsupport {

void scrollToEnd(JVRefreshViewController& screen) {
    const auto& footer = screen.tableView()->refreshFooter();
    // Starts the footer directly instead of moving the list. A footer in another state, such as
    // one already loading, is left alone.
    if (footer && footer->state() == ui::RefreshComponent::State::Idle) footer->beginRefreshing();
}

ui::RefreshComponent::State footerStateOf(JVRefreshViewController& screen) {
    const auto& footer = screen.tableView()->refreshFooter();
    return footer ? footer->state() : ui::RefreshComponent::State::Idle;
}

}  // namespace testsupport
