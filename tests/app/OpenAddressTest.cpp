// Addresses other applications open this one with, through the application
// delegate, the aggregation core and the channel adapter to the channel SDK's return
// addresses, while an Alipay payment waits for its result and a login is stored. A
// payment result is believed only from the payment app and a quick login only from
// the box app; every other address (another sender, another game's scheme, unknown
// schemes, malformed and oversized addresses) ends no payment and changes no login.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <iterator>

#include "app/AppDelegate.h"
#include "channel/base/AlipayInfo.h"
#include "channel/base/ShareVale.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/sdk/JVReturnAddress.h"
#include "core/JVtaSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

namespace {

// SetUp writes these two ids into the settings as the accepted senders, and the case table uses
// the same constants, so "com.other.app" in a row is a sender that neither setting names.
constexpr char kPaymentApp[] = "com.alipay.app";
constexpr char kBoxApp[] = "com.zelubox.app";
// The account that every case starts from. The loop also compares a row's expected user with kUser
// to tell whether that row is a login that must be announced.
constexpr char kUser[] = "demo01";
constexpr char kPassword[] = "pass1234";
constexpr char kPaid[] = "{\"resultStatus\":\"9000\"}";

// How the address arrives: the three open-address events of the delegate.
enum class Event { WithOptions, FromApp, Handle };

// One row of the table: what arrives, and what must be true afterwards. The user and password are
// given even where nothing may change, so each row checks the stored login too.
struct Case {
    const char* name;
    std::string url;  // "@" stands for this game's return scheme
    // With no value, WithOptions leaves the "sourceApplication" key out, while FromApp has to pass
    // an empty string. Handle carries no sender and ignores this field.
    std::optional<std::string> source;
    Event event;
    const char* payment;  // the waiting payment's outcome: "" none, else its message
    const char* user;     // the stored login afterwards
    const char* password;
};

// Escapes each byte that is not a letter or digit as "%" and two hex digits, so that quotes,
// braces and colons of the JSON can travel in an address: {"a":1} becomes %7B%22a%22%3A1%7D.
std::string percentEncodedResult(const std::string& json) {
    std::string encoded;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, and a
    // negative char would also print as more than two hex digits.
    for (const unsigned char c : json) {
        if (std::isalnum(c)) encoded += static_cast<char>(c);
        else encoded += base::format("%%%02X", c);
    }
    return encoded;
}

}  // namespace

// Runs the real delegate and channel binding against a temporary bundle and settings. A test
// starts a payment, delivers an address, then reads the outcome from payments, quickLogins and the
// login in ShareVale. Those last values live in singletons, so each case has to put them back
// itself.
class OpenAddressTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        writeSettings({{"channelPaymentAppSource", kPaymentApp}, {"channelQuickLoginSources", Value::array({kBoxApp})}});
        // The host's JV.plist is copied into the test's bundle before the binding is created and
        // the return scheme is read. If the source cannot be read, an empty file is written and
        // SetUp goes on.
        writeBundleFile("JV.plist",
                        base::Files::readFile(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "JV.plist")
                            .value_or(""));
        libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
        ShareVale& state = ShareVale::sharedInstance();
        state.setUserName(std::string(kUser));
        state.setPassWord(std::string(kPassword));
        scheme_ = JVPayPlug::returnScheme();
        // Counts the announced quick logins. The handler captures this, so the registration must
        // not outlive the fixture.
        quickLogins_ = base::NotificationCenter::defaultCenter().observe(JVReturnAddress::kQuickLoginNotification,
                                                                         [this](const auto&) { ++quickLogins; });
    }
    void TearDown() override {
        // Dropped before the base class tears down, so that nothing posted from then on reaches
        // the handler.
        quickLogins_.reset();
        CoreTest::TearDown();
    }
    // An Alipay payment handed to the payment app, waiting for its result.
    void startPayment() {
        ui::Application::shared().registerScheme("alipay");
        // The opener reports success without starting anything, so the payment counts as handed
        // over and stays open until an address ends it.
        ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
        JVPayPlug& plug = JVPayPlug::sharedInstance();
        AlipayInfo info;
        info.signStr = "app_id=1&biz_content=order&sign=abc";
        plug.alipayInfo = info;
        plug.payWay = JVPayPlug::kAlipayApp;
        // Each call of the callback adds one entry, so the size of payments shows how often the
        // payment was answered as well as with what message.
        plug.doPay([this](unsigned, const std::string& message, const std::optional<JVPayPlug::Error>&) {
            payments.push_back(message);
        });
        drain();
    }
    // Sends one address by the row's event and drains the queue, so the caller can check results
    // at once. It reads only url, source and event, not the expected outcome.
    void deliver(const Case& c) {
        std::string url = c.url;
        if (url.starts_with("@")) url = scheme_ + url.substr(1);
        switch (c.event) {
        case Event::WithOptions: {
            Value options = Value::object();
            if (c.source) options["sourceApplication"] = *c.source;
            // This event takes the way through the application object, while the other two call
            // the delegate directly.
            ui::Application::shared().deliverOpenURL(url, options);
            break;
        }
        case Event::FromApp: delegate_->openURL(url, c.source.value_or(""), Value()); break;
        case Event::Handle: delegate_->handleOpenURL(url); break;
        }
        drain();
    }

    // Member initialisers run when the fixture is constructed, before SetUp, so core() must
    // already be usable at that point.
    std::shared_ptr<AppDelegate> delegate_ = std::make_shared<AppDelegate>(core().shared_from_this());
    std::string scheme_;
    std::vector<std::string> payments;
    // A running total over the whole table; it is not reset between cases.
    int quickLogins = 0;

private:
    base::NotificationCenter::Registration quickLogins_;
};

TEST_F(OpenAddressTest, OnlyThePaymentAppEndsAPaymentAndOnlyTheBoxAppLogsIn) {
    ASSERT_TRUE(ui::Application::shared().run(delegate_));
    drain();
    const std::string paid = "@://safepay/?" + percentEncodedResult(kPaid);
    // 200 opening and 200 closing brackets are balanced JSON of only 400 characters, so this row
    // is about nesting depth and not about size or syntax.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // A broken address such as "%ZZ%" leaves the payment waiting, but a well-formed one from the
    // payment app with an unreadable result ends it as failed: "%7Bnot%20json" decodes to "{not
    // json". The row with a NUL passes the length 26 because std::string would otherwise stop at
    // the NUL and lose the password part, turning it into a different case.
    const Case cases[] = {
        // Payment results.
        {"paid, from another app", paid, "com.other.app", Event::WithOptions, "", kUser, kPassword},
        {"paid, sender unknown", paid, std::nullopt, Event::WithOptions, "", kUser, kPassword},
        {"paid, older event without a sender", paid, std::nullopt, Event::Handle, "", kUser, kPassword},
        {"paid, other game's scheme", "QelBixAliPaySchemeg999://safepay/?" + percentEncodedResult(kPaid), kPaymentApp,
         Event::WithOptions, "", kUser, kPassword},
        {"paid, host only similar", "@://safepay.evil/?" + percentEncodedResult(kPaid), kPaymentApp,
         Event::WithOptions, "", kUser, kPassword},
        {"not an address", "@://safepay/?%ZZ%", kPaymentApp, Event::FromApp, "", kUser, kPassword},
        {"unreadable result", "@://safepay/?%7Bnot%20json", kPaymentApp, Event::FromApp, "充值失败", kUser,
         kPassword},
        {"result nested too deep", "@://safepay/?" + percentEncodedResult(deep), kPaymentApp, Event::WithOptions,
         "充值失败", kUser, kPassword},
        {"oversized result", "@://safepay/?" + std::string(1 << 20, 'a'), kPaymentApp, Event::WithOptions,
         "充值失败", kUser, kPassword},
        {"cancelled", "@://safepay/?" + percentEncodedResult("{\"resultStatus\":\"6001\"}"), kPaymentApp,
         Event::WithOptions, "取消充值", kUser, kPassword},
        {"paid", paid, kPaymentApp, Event::WithOptions, "充值成功", kUser, kPassword},
        {"paid, from the app it claims", paid, kPaymentApp, Event::FromApp, "充值成功", kUser, kPassword},
        // The box app's quick login.
        {"quick login, another app", "@://QEL_QUICK&player9&pw9", "com.other.app", Event::WithOptions, "", kUser,
         kPassword},
        {"quick login, sender unknown", "@://QEL_QUICK&player9&pw9", std::nullopt, Event::Handle, "", kUser,
         kPassword},
        {"quick login, no password", "@://QEL_QUICK&player9", kBoxApp, Event::WithOptions, "", kUser, kPassword},
        {"quick login, empty name", "@://QEL_QUICK&&pw9", kBoxApp, Event::WithOptions, "", kUser, kPassword},
        {"quick login, empty password", "@://QEL_QUICK&player9&", kBoxApp, Event::WithOptions, "", kUser, kPassword},
        {"quick login, NUL in the name", std::string("@://QEL_QUICK&play\0er9&pw9", 26), kBoxApp, Event::WithOptions,
         "", kUser, kPassword},
        // Addresses of no kind this application knows.
        {"box app's own scheme", "zeluBox://fanliURL", kBoxApp, Event::WithOptions, "", kUser, kPassword},
        {"web address", "https://example.test/safepay", kPaymentApp, Event::WithOptions, "", kUser, kPassword},
        {"empty", "", kPaymentApp, Event::WithOptions, "", kUser, kPassword},
        {"no scheme separator", "@:safepay", kPaymentApp, Event::WithOptions, "", kUser, kPassword},
        {"scheme only", "@://", kPaymentApp, Event::WithOptions, "", kUser, kPassword},
        {"oversized unknown host", "@://" + std::string(1 << 20, 'q'), kBoxApp, Event::WithOptions, "", kUser,
         kPassword},
        // The box app logs another account in.
        {"quick login", "@://QEL_QUICK&player9&pw9", kBoxApp, Event::WithOptions, "", "player9", "pw9"},
    };
    int expectedQuickLogins = 0;
    // Every row gets a new payment and the original account, so rows can be reordered or added
    // without one leaning on another.
    for (const Case& c : cases) {
        payments.clear();
        ShareVale::sharedInstance().setUserName(std::string(kUser));
        ShareVale::sharedInstance().setPassWord(std::string(kPassword));
        // A payment waits in the login rows as well, which also proves that a login address does
        // not end it.
        startPayment();
        deliver(c);
        // The test looks at the first character: an empty text starts with the terminating NUL, so
        // it yields an empty list, meaning that the callback was not called.
        const std::vector<std::string> expectedPayments =
            *c.payment ? std::vector<std::string>{c.payment} : std::vector<std::string>{};
        EXPECT_EQ(payments, expectedPayments) << c.name;
        ShareVale& state = ShareVale::sharedInstance();
        EXPECT_EQ(state.userName(), std::string(c.user)) << c.name;
        EXPECT_EQ(state.passWord(), std::string(c.password)) << c.name;
        // Converted to std::string so that the characters are compared and not the two pointers.
        if (std::string(c.user) != kUser) ++expectedQuickLogins;
        // Comparing the total also catches an announcement for a row that left the login
        // unchanged.
        EXPECT_EQ(quickLogins, expectedQuickLogins) << c.name;
        // A result that came ends the payment: a second one reaches nobody.
        if (*c.payment) {
            deliver({"again", paid, kPaymentApp, Event::WithOptions, "", "", ""});
            EXPECT_EQ(payments.size(), 1u) << c.name;
        }
        // Rows without an outcome leave their payment waiting. Its callback captures this and sits
        // in a singleton, so it is dropped here, before the next row and before the fixture goes
        // away.
        JVPayPlug::sharedInstance().block = nullptr;
    }
    // One opened address per row: deliveries, including the repeated results, must open nothing
    // themselves.
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), std::size(cases)) << "each payment went to the app";
}
