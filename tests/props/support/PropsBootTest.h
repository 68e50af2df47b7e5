#pragma once

#include <memory>
#include <string>
#include <vector>

#include "props/screens/PropsMenuScreen.h"
#include "sdkkit/VZJSuperRoleModel.h"
#include "tests/props/support/PropsTest.h"

namespace testsupport {

// PropsTest whose game-service server answers the boot and pop-up requests with the
// devserver's samples at once (the lucky gift after 5 s, the time-limited offer
// after 30 s, level ranges 1-10 and 20-30), for a role at level 15, outside them.
class PropsBootTest : public PropsTest {
protected:
    void SetUp() override;

    static VZJSuperRoleModel role(const std::string& level = "15");
    // The samples' answers, with boot answered by bootReply; the requests to held
    // (a path) wait for the test to answer them.
    void answerSamples(const base::Value& bootReply, const std::string& held = "");
    // The screen containers on the main window or its root view, front last.
    std::vector<std::shared_ptr<PropsMenuScreen>> containers() const;
    // The application's props images (VADUVIVO.bundle in resources/) in the test
    // bundle, so that screens are painted with them.
    void copyPropsImages();
    // A portrait phone (375 x 667 points, status bar portrait) with a fresh key
    // window in place of the landscape one.
    void turnToPortrait();
    template <typename T>
    std::vector<std::shared_ptr<T>> onWindow() const {
        return window_->subviewsOfType<T>();
    }
};

}  // namespace testsupport
