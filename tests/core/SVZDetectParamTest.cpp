/*
 * Checks that the core's empty-field detectors return true for incomplete role and payment models
 * and post their messages to the core overlay, while the props overlay, watched for contrast,
 * stays empty.
 */
#include <gtest/gtest.h>

#include "core/CoreOverlay.h"
#include "core/SVZDetectParam.h"
#include "core/VZJGokPayModel.h"
#include "props/core/PropsOverlay.h"
#include "tests/sdkkit/support/LayerTest.h"

class SVZDetectParamTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        watch(coreMessageOverlay());
        watch(propsMessageOverlay());
    }
};

TEST_F(SVZDetectParamTest, MessagesGoToTheCoresOwnOverlay) {
    SVZDetectParam detect;
    VZJSuperRoleModel role;
    EXPECT_TRUE(detect.vz_detectContainsEmptyString(role));
    // Only role_id is given, so the other payment fields have no value from the JSON.
    VZJGokPayModel pay = VZJGokPayModel::fromJson({{"role_id", "7"}});
    EXPECT_TRUE(detect.vz_detectPayContainsEmptyString(pay));
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), (std::vector<std::string>{"未检测到您的登录信息", "未检测到您的角色信息"}));
    EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
}
