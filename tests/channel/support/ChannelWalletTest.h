#pragma once

#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"
#include "tests/channel/support/ChannelLoginTest.h"

class JVRefreshViewController;

namespace testsupport {

// The fixture of the account centre's wallet and voucher screens: a logged-in
// player ("demo01" with sub-account "88"), their nibs and scenes installed, and a
// game screen to show them on.
class ChannelWalletTest : public ChannelLoginTest {
protected:
    void SetUp() override;

    // Shows screen as the root of a JVNavigationController in the game window, lets
    // it load and lays it out.
    void show(const std::shared_ptr<JVRefreshViewController>& screen);
    // Scrolls the list to its end, as a player would to load more: the footer's
    // loading runs when it is there and idle.
    void loadMore(JVRefreshViewController& screen);
    // The footer's state; Idle when there is none.
    static ui::RefreshComponent::State footerState(JVRefreshViewController& screen);
    // A list page of the wallet's shape: rows under "c" with the counters.
    static base::Value statusPage(const base::Value& rows, int nowPage, int totalPage);

    // Whether a toast with text is on screen.
    static bool toastShows(const std::string& text);
    // The sample sub-account rows of the chooser: "88" unclaimed, "89" claimed.
    static base::Value subAccountRows();
};

}  // namespace testsupport
