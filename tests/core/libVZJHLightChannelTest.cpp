/*
 * Drives the channel adapter from both sides: a test calls it as the core would, answers through
 * the fake channel SDK and reads what a recording delegate received. Login, role and order
 * outcomes reach the delegate by way of the main queue, so those tests call drain() before they
 * look. The end of a login and the logout are delivered inside the call and are checked without
 * draining. The adapter is one shared instance that does not keep its delegate alive, so the
 * fixture owns the recorder and registers it before each test.
 */
#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/libVZJHLightChannel.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

namespace {

// A channel adapter delegate that records its callbacks.
class RecordingChannelDelegate : public VZJHLightChannelDelegate {
public:
    // Texts and structured results share one Value type, so a logout message can be compared with
    // a plain string and a login result with an object.
    struct Callback {
        std::string name;
        Value argument;
    };
    void vzjhChannel_LightGetChannelLoginCallBack(const Value& result) override { add("login", result); }
    void vzjhChannel_getUpdateRoleCallBack(const Value& result) override { add("role", result); }
    void vzjhChannel_getPaySuccessCallBack(const Value& result) override { add("paySuccess", result); }
    void vzjhChannel_getPayFailCallBack(const Value& result) override { add("payFail", result); }
    void vzjhChannel_logOutCallBack(const std::string& message) override { add("logout", message); }
    void vzjhChannel_loginEnded() override { add("loginEnded", Value()); }

    std::vector<Callback> callbacks;

private:
    void add(const char* name, Value argument) { callbacks.push_back({name, std::move(argument)}); }
};

}  // namespace

class libVZJHLightChannelTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Runs after the base set-up has put the fake channel behind the shared adapter, so both
        // ends are in place before the test body starts.
        adapter().vzjhChannel_setStartLoginListener(delegate_);
    }
    static libVZJHLightChannel& adapter() { return libVZJHLightChannel::sharedInstance(); }
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& callback : delegate_->callbacks) names.push_back(callback.name);
        return names;
    }

    // Held here by the only lasting strong reference; resetting it makes the delegate go away for
    // the adapter too.
    std::shared_ptr<RecordingChannelDelegate> delegate_ = std::make_shared<RecordingChannelDelegate>();
};

TEST_F(libVZJHLightChannelTest, PlatformIdAndAddresses) {
    EXPECT_EQ(adapter().platformId(), "256");
    EXPECT_EQ(adapter().loginUrl(), "https://aggregation.test/login/index");
    EXPECT_EQ(adapter().orderUrl(), "https://aggregation.test/order/index");
    EXPECT_EQ(adapter().delegate(), delegate_);
}

TEST_F(libVZJHLightChannelTest, ChannelLoginSuccessBecomesTheCoresLoginResult) {
    adapter().vzjhChannel_lightLoginStart();
    EXPECT_EQ(channel_->lastCall(), "loadLoginViewResultSuccess");
    channel_->succeedLogin();
    EXPECT_TRUE(delegate_->callbacks.empty()) << "handed on after the hop";
    drain();
    ASSERT_EQ(names(), std::vector<std::string>{"login"});
    // The fake answers with four texts: the login time becomes channel_code, the user name uid and
    // the sign token. The comparison is of the whole object, so the fourth text, "1", must not
    // appear in it.
    EXPECT_EQ(delegate_->callbacks[0].argument, Value({{"channel_code", testsupport::FakeChannelSDK::kLoginTime},
                                                       {"uid", testsupport::FakeChannelSDK::kUserName},
                                                       {"token", testsupport::FakeChannelSDK::kSign}}));
}

TEST_F(libVZJHLightChannelTest, OnlyTheAccountCentreLogoutOfTheLoginFailuresReachesTheCore) {
    struct Case {
        long code;
        const char* callback;  // "" for none
    };
    // The neighbours -10 and -8 and the positive 9 show that the match is on exactly -9, not on a
    // range or on the absolute value.
    const Case cases[] = {{-9, "logout"}, {-10, ""}, {-8, ""}, {501, ""}, {0, ""}, {9, ""}};
    for (const Case& c : cases) {
        delegate_->callbacks.clear();
        adapter().vzjhChannel_lightLoginStart();
        channel_->failLogin(c.code, "m");
        drain();
        EXPECT_EQ(names(), c.callback[0] ? std::vector<std::string>{c.callback} : std::vector<std::string>{})
            << c.code;
        if (!delegate_->callbacks.empty()) {
            // The channel's own message "m" is not passed on; the delegate gets the fixed text
            // "success".
            EXPECT_EQ(delegate_->callbacks[0].argument, "success");
        }
    }
}

TEST_F(libVZJHLightChannelTest, AnOutcomeForADelegateThatWentAwayIsDropped) {
    adapter().vzjhChannel_lightLoginStart();
    channel_->succeedLogin();
    // The outcome is already queued at this point. The queued work must look the delegate up again
    // and cope with finding none, rather than use a pointer taken earlier.
    delegate_.reset();
    drain();
    EXPECT_FALSE(adapter().delegate());
}

TEST_F(libVZJHLightChannelTest, RoleIsConfirmedAtOnceAndReportedToTheChannel) {
    VZJHChannelRoleInfo role;
    role.serviceId = "s1";
    role.serviceName = "Server 1";
    role.roleId = "55";
    role.roleName = "Anna";
    role.roleLevel = "7";
    role.powerValue = "99";
    adapter().vzjhChannel_superRoleUpdate(role);
    ASSERT_EQ(channel_->lastCall(), "SetUserInfoDataWithRoleId");
    // The role's id, name and level come before the server's id and name. The last text, the
    // attachment, is empty, and the power value "99" is not handed to the channel.
    EXPECT_EQ(channel_->calls.back().arguments,
              (std::vector<std::string>{"55", "Anna", "7", "s1", "Server 1", ""}));
    EXPECT_TRUE(delegate_->callbacks.empty());
    drain();
    ASSERT_EQ(names(), std::vector<std::string>{"role"});
    // The test never runs the role block that the fake keeps, so this confirmation comes from the
    // adapter and does not wait for the channel's answer.
    EXPECT_EQ(delegate_->callbacks[0].argument, Value({{"status", "success"}}));
}

TEST_F(libVZJHLightChannelTest, OrderOpensThePayCentreAndMapsItsOutcome) {
    VZJHChannelOrderInfo order;
    order.goodID = "10";
    order.payMoney = "6";
    order.goodName = "60 gems";
    order.gameOrderSn = "S9";
    order.serviceId = "s1";
    order.serviceName = "Server 1";
    order.roleId = "55";
    order.roleName = "Anna";
    order.params = {{"game_order_sn", "X7"}};
    struct Case {
        bool paid;
        long code;
        const char* callback;
    };
    // Each failure code tried, whether 1, 501 or -3, ends in the same callback.
    for (const Case& c : {Case{true, 0, "paySuccess"}, Case{false, 1, "payFail"}, Case{false, 501, "payFail"},
                          Case{false, -3, "payFail"}}) {
        delegate_->callbacks.clear();
        adapter().vzjhChannel_superOrder(order);
        ASSERT_EQ(channel_->lastCall(), "loadToPayVCWithroleid");
        // The good's name serves as both product name and description, and the order number "S9"
        // travels as the attachment. The good's id "10" is not sent.
        EXPECT_EQ(channel_->calls.back().arguments,
                  (std::vector<std::string>{"55", "6", "s1", "60 gems", "60 gems", "S9"}));
        if (c.paid) channel_->paySuccess("ok", "6");
        else channel_->payFailure("m", c.code, "6");
        drain();
        ASSERT_EQ(names(), std::vector<std::string>{c.callback}) << c.code;
        // order_id is the order's own number, while cpOrder is read from game_order_sn in its
        // params. Both outcomes carry the same object, so only the callback's name tells them
        // apart.
        EXPECT_EQ(delegate_->callbacks[0].argument,
                  Value({{"status", "success"}, {"order_id", "S9"}, {"cpOrder", "X7"}}));
    }
}

// The outcomes of a role or an order whose login has ended when they arrive
// (also while they hop to the main queue) reach the delegate no more.
TEST_F(libVZJHLightChannelTest, OutcomesOfALoginThatEndedAreDropped) {
    // The first pass ends the login before the outcomes arrive, the second only once they are
    // queued. A check made solely on arrival would pass the first and fail the second.
    for (bool endedBeforeTheOutcome : {true, false}) {
        // A fresh state for each pass, so that the marks taken below belong to a login that has
        // not ended yet.
        CoreState state;
        VZJHChannelOrderInfo order;
        order.gameOrderSn = "S9";
        order.login = state.loginMark();
        VZJHChannelRoleInfo role;
        role.roleId = "55";
        role.login = state.loginMark();
        adapter().vzjhChannel_superOrder(order);
        const auto paid = channel_->paySuccess;
        const auto notPaid = channel_->payFailure;
        if (endedBeforeTheOutcome) state.endLogin();
        adapter().vzjhChannel_superRoleUpdate(role);
        paid("ok", "6");
        notPaid("m", 1, "6");
        // Decides the second pass: the outcomes wait in the queue and their marks go stale before
        // drain() delivers them.
        state.endLogin();
        drain();
        EXPECT_TRUE(delegate_->callbacks.empty()) << testing::PrintToString(names());
        EXPECT_EQ(channel_->lastCall(), "SetUserInfoDataWithRoleId") << "the channel still hears of the role";
    }
}

TEST_F(libVZJHLightChannelTest, LogoutTellsTheChannelAndTheDelegateAtOnce) {
    adapter().vzjhChannel_logout();
    EXPECT_EQ(channel_->lastCall(), "LoginOut");
    // No drain() comes first, so both callbacks ran inside the logout call. The fake's LoginOut
    // ends the login itself, which is why loginEnded precedes logout.
    ASSERT_EQ(names(), (std::vector<std::string>{"loginEnded", "logout"}));
    EXPECT_EQ(delegate_->callbacks[1].argument, "success");
}

// However the channel's login ends, the delegate hears it inside the end, not after
// a hop, and it is looked up when the end comes.
TEST_F(libVZJHLightChannelTest, EveryEndOfTheChannelsLoginReachesTheDelegateAtOnce) {
    channel_->endLogin();
    EXPECT_EQ(names(), std::vector<std::string>{"loginEnded"});
    auto next = std::make_shared<RecordingChannelDelegate>();
    adapter().setDelegate(next);
    channel_->endLogin();
    // The first recorder still holds just its one entry, so the second end went to the new
    // delegate alone.
    EXPECT_EQ(names(), std::vector<std::string>{"loginEnded"});
    EXPECT_EQ(next->callbacks.size(), 1u);
    adapter().setDelegate(std::weak_ptr<VZJHLightChannelDelegate>());
    channel_->endLogin();
    drain();
    EXPECT_EQ(next->callbacks.size(), 1u);
}

TEST_F(libVZJHLightChannelTest, ApplicationEvents) {
    EXPECT_TRUE(adapter().didFinishLaunching(Value::object()));
    EXPECT_EQ(channel_->lastCall(), "didFinishLaunching");
    EXPECT_TRUE(adapter().handleOpenURL("QelBixAliPayScheme1://safepay?x=1"));
    EXPECT_EQ(channel_->calls.back().arguments, std::vector<std::string>{"QelBixAliPayScheme1://safepay?x=1"});
    EXPECT_TRUE(adapter().openURL("a://b", "src", Value("note")));
    // The quotes come from the fake, which records the annotation as compact JSON.
    EXPECT_EQ(channel_->calls.back().arguments, (std::vector<std::string>{"a://b", "src", "\"note\""}));
    EXPECT_TRUE(adapter().openURL("a://c", Value::object()));
    EXPECT_EQ(channel_->lastCall(), "openURL:options");
    const size_t calls = channel_->calls.size();
    adapter().applicationDidEnterBackground();
    adapter().applicationWillTerminate();
    EXPECT_EQ(channel_->calls.size(), calls);
    // Differs from the fake's default of 24, so the adapter must be returning the channel's answer
    // and not a constant.
    channel_->orientations = 2;
    EXPECT_EQ(adapter().supportedInterfaceOrientationsForWindow(window_.get()), 2u);
}
