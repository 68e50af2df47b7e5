#pragma once

#include <memory>
#include <string>

#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "platform/base/Value.h"
#include "tests/channel/support/ChannelLoginTest.h"

namespace testsupport {

// The fixture of the account centre's tests: a logged-in player ("demo01", sub-account
// "小号1") on a portrait screen, and the centre opened on the game window as the
// floating button opens it, with a logout block that notes each run.
class ChannelCentreTest : public ChannelLoginTest {
protected:
    void SetUp() override;

    // Presents a new centre on the game window's root controller and runs what is due.
    std::shared_ptr<JVSuTabBarVC> openCentre();
    // The centre presented on the game window now; nullptr when none.
    std::shared_ptr<JVSuTabBarVC> shownCentre() const;
    // The Mine page of the open centre.
    std::shared_ptr<JVSuUserVC> mine() const;
    // A profile reply ("sdkhomexiao/index") with these values; the rest are samples.
    static base::Value profileReply(const base::Value& uinfo);
    // Answers the pending profile request with profileReply(uinfo).
    void answerProfile(const base::Value& uinfo = base::Value::object());

    std::shared_ptr<JVSuTabBarVC> centre;
    int logouts = 0;
};

}  // namespace testsupport
