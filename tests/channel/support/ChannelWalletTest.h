#pragma once

#include <memory>
#include <string>

#include "tests/channel/support/ChannelLoginTest.h"

namespace testsupport {

// The fixture of the account centre's wallet and voucher screens: a logged-in
// player ("demo01" with sub-account "88"), their nibs and scenes installed, and a
// game screen to show them on.
class ChannelWalletTest : public ChannelLoginTest {
protected:
    void SetUp() override;

    // Whether a toast with text is on screen.
    static bool toastShows(const std::string& text);
    // The sample sub-account rows of the chooser: "88" unclaimed, "89" claimed.
    static base::Value subAccountRows();
};

}  // namespace testsupport
