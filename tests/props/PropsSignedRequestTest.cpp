/*
 * Builds the signed forms of the props requests and compares their fields, their order and their
 * sign with values worked out by hand. The sign is the MD5 hex of the field values run together
 * without separators, followed by the form's random number and the key. The key is written to the
 * settings before a form is built, and the last test reads the request that reached the loader.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Md5.h"
#include "platform/base/Text.h"
#include "props/core/PropsSignedRequest.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"

class PropsSignedRequestTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        writeSettings({{"gameServiceSignKey", testsupport::kPropsSignKey}});
    }
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsSignedRequestTest, LongFormSendsTheRoleUnderTheServersNamesAndSignsInTheModelsOrder) {
    const base::Value form = PropsSignedRequest::longForm(role_, "7", "701", "备注");
    // The keys are gathered in the form's own order and compared as a sequence, so a moved field
    // fails as well as a missing one.
    std::vector<std::string> keys;
    for (const auto& [key, value] : form.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"game_id", "role_id", "role_name", "server_id", "menu_id", "good_id",
                                              "platform_id", "super_user_id", "player_id", "remarks", "random", "sign"}));
    EXPECT_EQ(form["game_id"], "1001");
    EXPECT_EQ(form["role_id"], "R77");   // the platform's role id
    EXPECT_EQ(form["player_id"], "g5");  // the game's own role id
    EXPECT_EQ(form["server_id"], "s1");
    EXPECT_EQ(form["role_name"], "张三 & Co");
    // The random number differs from form to form, so it is read back and put into the expected
    // text: 7, 701, 256, 9001, R77, g5, s1, 1001 and 备注 come before it.
    const std::string random = form["random"];
    ASSERT_EQ(random.size(), 5u);
    // Five characters with a value of 10000 or more leave no room for a leading zero.
    EXPECT_GE(base::intValue(random), 10000);
    // The sign text: menu_id, good_id, platform_id, super_user_id, superrole_id,
    // role_id, service_id, game id, remarks, random, key; role_name is not signed.
    EXPECT_EQ(form["sign"], base::Md5::hex("77012569001R77g5s11001备注" + random + testsupport::kPropsSignKey));
}

TEST_F(PropsSignedRequestTest, ShortFormHasNoOperationFieldsAndSignsFromThePlatformId) {
    const base::Value form = PropsSignedRequest::shortForm(role_, "1");
    EXPECT_FALSE(form.contains("menu_id"));
    EXPECT_FALSE(form.contains("good_id"));
    const std::string random = form["random"];
    // Without menu and good ids the text starts at the platform id: 256, 9001, R77, g5, s1, 1001,
    // then the remarks 1.
    EXPECT_EQ(form["sign"], base::Md5::hex("2569001R77g5s110011" + random + testsupport::kPropsSignKey));
}

TEST_F(PropsSignedRequestTest, EveryRequestDrawsItsOwnRandom) {
    std::set<std::string> randoms;
    for (int i = 0; i < 20; ++i) {
        const base::Value form = PropsSignedRequest::longForm(role_, "7", "1", "1");
        EXPECT_EQ(form["sign"], testsupport::expectedPropsSign(form));
        randoms.insert(form["random"].get<std::string>());
    }
    // Two draws may well be equal, so twenty of them are asked for more than one value and not for
    // twenty different ones.
    EXPECT_GT(randoms.size(), 1u);
}

TEST_F(PropsSignedRequestTest, RoleFieldsTheModelLacksAreLeftOutAndSignedAsNull) {
    VZJSuperRoleModel partial;
    partial.platform_id = "256";
    const base::Value form = PropsSignedRequest::shortForm(partial, "1");
    EXPECT_FALSE(form.contains("role_id") || form.contains("player_id") || form.contains("server_id"));
    // The four missing role values each add the literal text (null), although their fields are not
    // sent. The game id 1001 is still there, so it does not come from the role.
    EXPECT_EQ(form["sign"], base::Md5::hex("256(null)(null)(null)(null)10011" + form["random"].get<std::string>() +
                                           testsupport::kPropsSignKey));
}

TEST_F(PropsSignedRequestTest, OnlyCode200IsAccepted) {
    struct Case {
        base::Value reply;
        bool accepted;
    };
    // The code may come as a whole number, a string or a floating number, but the string must
    // match exactly: a trailing space is refused. Replies that are no object, or have no code,
    // must give false without throwing.
    const Case cases[] = {
        {{{"code", 200}}, true},          {{{"code", "200"}}, true},      {{{"code", 200.0}}, true},
        {{{"code", 201}}, false},         {{{"code", "200 "}}, false},    {{{"msg", "ok"}}, false},
        {base::Value::array({200}), false}, {base::Value("200"), false}, {base::Value(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PropsSignedRequest::isAccepted(c.reply), c.accepted) << c.reply.dump();
}

TEST_F(PropsSignedRequestTest, PostsTheFormToTheGameServiceServer) {
    // All three callbacks are null, since the test looks at the request as sent and never answers
    // it.
    PropsSignedRequest::send("/getprop/online", PropsSignedRequest::longForm(role_, "8", "801", "801"), nullptr,
                             nullptr, nullptr);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, std::string(kGameServiceUrl) + "/getprop/online");
    // Form values are encoded, so a value cannot add fields; the sign is over the raw text.
    EXPECT_TRUE(base::contains(request.body, "role_name=%E5%BC%A0%E4%B8%89%20%26%20Co&"));
    // Decoding brings back the raw values, which the sign has to be computed from; signing the
    // percent-encoded text would give another hash.
    const base::Value form = testsupport::decodedForm(request);
    EXPECT_EQ(form["role_name"], "张三 & Co");
    EXPECT_EQ(form["sign"], testsupport::expectedPropsSign(form));
}
