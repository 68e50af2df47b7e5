/*
 * Runs the requests of the gifts and event view models against a loader that the test answers by
 * hand. A table made by members() holds, for each signed request, the call, the form it must send
 * and the events each kind of answer must cause. One test compares the sent form, another gives
 * each of three answers and compares blocks and messages, and the last adds the unsigned requests
 * and logs out before answering. Blocks write into a Record on the stack, so each request is
 * answered and the queues drained before that Record goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/net/UrlError.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZEventHandleViewModel.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"

// Every signed request of the two request view models: its path, its form, its sign
// and what each kind of answer does.

namespace {

// What the blocks of one request received, in order, as text.
struct Record {
    // Keeps every call, not just the last, so a block that runs twice or a success followed by a
    // failure shows up in the comparison.
    std::vector<std::string> events;

    // The blocks made here and below hold a pointer to this Record, which must therefore outlive
    // the request they are given to.
    VZJHPropsGiftsViewModel::ValueBlock value() {
        return [this](const base::Value& v) {
            events.push_back("ok " + base::Json::writeCompact(v));
        };
    }
    VZJHPropsGiftsViewModel::ItemsBlock items() {
        return [this](const std::vector<Items>& prizes) {
            std::string names;
            // Each name is followed by a comma, the last one too: a single prize 元宝 gives "items
            // 元宝,", and a prize without a name gives "?,".
            for (const Items& prize : prizes) names += prize.name.value_or("?") + ",";
            events.push_back("items " + names);
        };
    }
    std::function<void(const std::vector<VZJHShopGiftModel>&)> gifts() {
        return [this](const std::vector<VZJHShopGiftModel>& list) {
            events.push_back("gifts " + std::to_string(list.size()));
        };
    }
    VZJHPropsGiftsViewModel::LoadFailure loadFailure() {
        return [this](const std::optional<std::string>& text) {
            events.push_back("fail " + text.value_or("<none>"));
        };
    }
    VZJHPropsGiftsViewModel::Failure failure() { return loadFailure(); }
    // For a request whose failure block takes a value and not a text. The value is written as
    // JSON, so a plain string appears in quotes.
    VZJHPropsGiftsViewModel::ValueBlock valueFailure() {
        return [this](const base::Value& v) {
            events.push_back("fail " + base::Json::writeCompact(v));
        };
    }
};

// One row of the table: a request, the form fields it must produce and its expected outcomes. The
// call takes the Record as an argument, so the same row can be run again with a fresh one for each
// answer.
struct Member {
    const char* name;
    std::function<void(Record&)> call;
    const char* path;
    // The operation fields; no menu id: the short form.
    const char* menuId;
    // Read only when menuId is set; the short-form rows leave both null.
    const char* goodId;
    const char* remarks;
    // What an accepted reply, a refusal and a transport failure give (events joined
    // by "|"), and whether the refusal shows its msg.
    std::string onAccepted;
    // Empty when the refusal reaches no block at all, as for the exchange and the orders, which
    // show the msg instead.
    std::string onRefused;
    bool refusalShown;
    std::string onTransportFailure;
    // Last and defaulted, so that only the rows whose acceptance shows a message need to name it.
    bool acceptanceShown = false;  // "领取成功"
};

// One reply serves every row: its data holds an order id and also a list with one prize for the
// requests that hand out items. The gift list finds no gifts in it, hence the "gifts 0" of that
// row.
const base::Value kAccepted = {
    {"code", 200}, {"msg", "ok"}, {"data", {{"order_id", "O1"}, {"list", {{{"name", "元宝"}}}}}}};
const base::Value kRefused = {{"code", 500}, {"msg", "已领取过"}};

// The separator goes only between events: "a" and "b" give "a|b", and no events give an empty
// string.
std::string joined(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& event : events) text += (text.empty() ? "" : "|") + event;
    return text;
}

}  // namespace

class PropsRequestsTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        writeSettings({{"gameServiceSignKey", testsupport::kPropsSignKey}});
    }

    // Builds the table anew on each call. The view models and the role are copied into locals
    // first, so the [=] lambdas own what they use and do not capture the fixture.
    std::vector<Member> members() {
        auto gifts = gifts_;
        auto events = events_;
        const VZJSuperRoleModel role = role_;
        RPList entry;
        // Only the ID is set. The two mall rows must send it both as good_id and as remarks.
        entry.ID = "112";
        // The data part of kAccepted as compact JSON, written by hand; a change to kAccepted has
        // to be repeated here. Rows that use whole are for requests that pass on the full reply,
        // with its code and msg.
        const std::string data = R"({"order_id":"O1","list":[{"name":"元宝"}]})";
        const std::string whole = base::Json::writeCompact(kAccepted);
        const std::string refusedWhole = base::Json::writeCompact(kRefused);
        const std::string none;
        return {
            {"coins",
             [=](Record& r) {
                 // This row and the next two expect no menu_id in the form, which is what the null
                 // menu and good ids stand for.
                 gifts->getShopCoinsWithUserInfo(role, r.value(), r.loadFailure());
             },
             "/shop/coins", nullptr, nullptr, "1", "ok " + data, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"signin",
             [=](Record& r) {
                 gifts->shopSigninWithUserInfo(role, r.value(), r.failure());
             },
             "/shop/signin", nullptr, nullptr, "1", "ok " + data, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"gift list",
             [=](Record& r) {
                 gifts->getShopGiftListWithUserInfo(role, r.gifts(), r.loadFailure());
             },
             "/shop/gift", nullptr, nullptr, "1", "gifts 0", "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"loop gift",
             [=](Record& r) {
                 gifts->shopLoopgiftWithUserInfo(role, r.value(), r.failure());
             },
             "/shop/loopgift", "96", "1", "1", "ok " + data, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"exchange",
             [=](Record& r) {
                 // The "3" passed in has to come out as good_id, while menu 97 and remarks 1 are
                 // supplied by the view model.
                 gifts->shopExchangeWithUserInfo(role, "3", r.value(), r.failure());
             },
             "/shop/exchange", "97", "3", "1", "ok " + data, none, true, "fail 网络请求超时，请稍后重试！"},
            {"daily gift",
             [=](Record& r) {
                 gifts->dayGiftImageGetByMenuID("7", role, r.items(), r.failure());
             },
             "/getprop/daymenu", "7", "1", "1", "items 元宝,", "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"flop",
             [=](Record& r) {
                 // A refusal goes to the success block here, with the whole reply, so the caller
                 // has to look at the code itself. That is why the refused text starts with "ok".
                 gifts->luckFlopGetByRemark("2", role, r.value(), r.failure());
             },
             "/getprop/luckflop", "19", "1", "2", "ok " + whole, "ok " + refusedWhole, false,
             "fail 网络请求超时，请稍后重试！"},
            {"mall claim",
             [=](Record& r) {
                 // The path is an argument of this method, as it is for the claim, the brush end
                 // and the draw below, so the row checks that it is used unchanged.
                 gifts->getpropInfiniteWithMenuID("11", role, entry, "/getprop/infinite", r.value(), r.failure());
             },
             "/getprop/infinite", "11", "112", "112", "ok " + data, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"mall order",
             [=](Record& r) {
                 gifts->postInfiniteOrderMenuID("14", entry, role, r.value(), r.failure());
             },
             "/neworder/index", "14", "112", "112", "ok " + data, none, true, "fail 网络请求超时，请稍后重试！"},
            {"claim",
             [=](Record& r) {
                 // Menu, good and remark all differ (6, 611, 61), so two swapped arguments would
                 // show in the form.
                 gifts->getpropWithMenuID("6", "611", "61", role, "/getprop/cumulative", r.value(), r.failure());
             },
             "/getprop/cumulative", "6", "611", "61", "ok " + data, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"order",
             [=](Record& r) {
                 gifts->commonChargeWithMenuID("7", "701", "701", role, r.value(), r.failure());
             },
             "/neworder/index", "7", "701", "701", "ok " + data, none, true, "fail 网络请求超时，请稍后重试！"},
            {"token claim",
             [=](Record& r) {
                 // Acceptance hands over the whole reply, but a refusal gives only its msg, unlike
                 // the flop above.
                 gifts->getLuckflopWithMenuID("19", "30", "1", role, r.value(), r.failure());
             },
             "/luckflop/get", "19", "30", "1", "ok " + whole, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"chances",
             [=](Record& r) {
                 gifts->getAllInfinitebrushWithMenuID("20", "1", "2", role, r.value(), r.failure());
             },
             "/infinitebrush/getall", "20", "1", "2", "ok " + whole, "fail 已领取过", false,
             "fail 网络请求超时，请稍后重试！"},
            {"brush end",
             [=](Record& r) {
                 // The failure block takes a value: a refusal delivers the whole reply, and a
                 // transport failure delivers the text as a JSON string, hence the escaped quotes
                 // in the expectation.
                 gifts->infinitebrushStartWithRemark("37", role, "/infinitebrush/end", r.value(), r.valueFailure());
             },
             "/infinitebrush/end", "20", "1", "37", "ok " + whole, "fail " + refusedWhole, false,
             "fail \"网络请求超时，请稍后重试！\""},
            {"draw",
             [=](Record& r) {
                 events->getpropWelfareWithMenuID("12", "5", role, "/getprop/welfare", r.items(), r.failure());
             },
             "/getprop/welfare", "12", "1", "5", "items 元宝,", "fail 已领取过", false,
             "fail 网络请求超时，请稍后重试！"},
            {"online draw",
             [=](Record& r) {
                 events->getpropBugWelfareWithMenuID("15", role, r.items(), r.failure());
             },
             "/getprop/bug", "15", "1", "1", "items 元宝,", "fail 已领取过", false, "fail 网络请求超时，请稍后重试！"},
            {"extra prize",
             [=](Record& r) {
                 // The mid travels as remarks, beside a fixed menu 13 and good 1. Acceptance
                 // reaches the block and also shows a message, which the trailing true expects.
                 events->getsuperpropWelfareWithMID("2006", role, r.value(), r.failure());
             },
             "/getprop/superprop", "13", "1", "2006", "ok " + whole, "fail 已领取过", false,
             "fail 网络请求超时，请稍后重试！", true},
            {"earned draws",
             [=](Record& r) {
                 // Here the id becomes good_id and remarks stays 1, the reverse of the extra
                 // prize.
                 events->getpropBugsnumWithID("152", role, r.value(), r.failure());
             },
             "/getprop/bugsnum", "15", "152", "1", "ok " + whole, "fail 已领取过", false, "fail 网络请求超时，请稍后重试！",
             true},
        };
    }

    std::shared_ptr<VZJHPropsGiftsViewModel> gifts_ = std::make_shared<VZJHPropsGiftsViewModel>();
    std::shared_ptr<VZEventHandleViewModel> events_ = std::make_shared<VZEventHandleViewModel>();
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsRequestsTest, EachRequestSendsItsPathFieldsAndSign) {
    for (const Member& m : members()) {
        Record record;
        // The loader's list keeps the requests of earlier rows, so the check is for one more and
        // not for a total of one.
        const size_t before = loader().requests().size();
        m.call(record);
        // Fatal, because without a new request lastRequest() would be that of an earlier row and
        // the checks below would judge the wrong form.
        ASSERT_EQ(loader().requests().size(), before + 1) << m.name;
        const net::Request& request = loader().lastRequest();
        EXPECT_EQ(request.method, "POST") << m.name;
        EXPECT_EQ(request.url, std::string(kGameServiceUrl) + m.path) << m.name;
        const base::Value form = testsupport::decodedForm(request);
        // Checked in both directions: a short form that does carry a menu_id fails too.
        EXPECT_EQ(form.contains("menu_id"), m.menuId != nullptr) << m.name;
        if (m.menuId) {
            EXPECT_EQ(form["menu_id"], m.menuId) << m.name;
            EXPECT_EQ(form["good_id"], m.goodId) << m.name;
        }
        EXPECT_EQ(form["remarks"], m.remarks) << m.name;
        EXPECT_EQ(form["role_id"], "R77") << m.name;
        EXPECT_EQ(form["player_id"], "g5") << m.name;
        EXPECT_EQ(form["server_id"], "s1") << m.name;
        // Computed from the decoded form itself, so a field altered or added after signing breaks
        // the match.
        EXPECT_EQ(form["sign"], testsupport::expectedPropsSign(form)) << m.name;
        // Ends the request while record still exists; its failure block writes there during the
        // drain. The outcome itself is not checked in this test.
        loader().timeOut();
        drain();
    }
}

TEST_F(PropsRequestsTest, EachRequestHandlesAcceptanceRefusalAndTransportFailureItsWay) {
    for (const Member& m : members()) {
        struct Answer {
            const char* kind;
            std::function<void()> give;
            std::string expected;
            bool shows;
            const char* message;
        };
        // Three ways to end the same request. The message text counts only where shows is true, so
        // the transport entry can leave it empty.
        const Answer answers[] = {
            {"accepted",
             [this] {
                 loader().respondJson(kAccepted);
             },
             m.onAccepted, m.acceptanceShown, "领取成功"},
            {"refused",
             [this] {
                 loader().respondJson(kRefused);
             },
             m.onRefused, m.refusalShown, "已领取过"},
            {"transport",
             [this] {
                 loader().timeOut();
             },
             m.onTransportFailure, false, ""},
        };
        for (const Answer& a : answers) {
            Record record;
            // Started before the call, so that a message shown while sending would be caught as
            // well.
            watch(propsMessageOverlay());
            m.call(record);
            a.give();
            drain();
            EXPECT_EQ(joined(record.events), a.expected) << m.name << " " << a.kind;
            // Compares the full list: a message shown twice fails just like one that is missing or
            // unexpected.
            EXPECT_EQ(messagesOf(propsMessageOverlay()),
                      a.shows ? std::vector<std::string>{a.message} : std::vector<std::string>{})
                << m.name << " " << a.kind;
        }
    }
}

// Every request of the two view models, the unsigned ones too, belongs to the login
// it was sent under: answered after a logout, in any way, it reaches no block and
// shows nothing.
TEST_F(PropsRequestsTest, EveryRequestAnsweredAfterALogoutReachesNoBlockAndShowsNothing) {
    struct Call {
        std::string name;
        std::function<void(Record&)> call;
    };
    std::vector<Call> calls;
    // Only the name and the call are taken over; the expectations are not needed, since every
    // answer must lead to nothing.
    for (const Member& m : members()) calls.push_back({m.name, m.call});
    auto gifts = gifts_;
    const VZJSuperRoleModel role = role_;
    // Makes a block that takes any arguments and notes only that it ran, which fits the differing
    // block types of the unsigned requests. It keeps a reference to the Record.
    const auto noted = [](Record& r, const char* what) { return [&r, what](auto&&...) { r.events.push_back(what); }; };
    calls.push_back({"menu", [=](Record& r) {
                         gifts->loadMenuDataWithDic({{"menu_id", "6"}}, noted(r, "menu"), r.failure(), r.value());
                     }});
    calls.push_back({"red dots", [=](Record& r) {
                         gifts->getBootRedlistStatusWithInfoModel(role, noted(r, "dots"), r.failure());
                     }});
    calls.push_back({"games", [=](Record& r) {
                         gifts->getShopListWithUserInfo(role, noted(r, "games"), r.loadFailure());
                     }});
    calls.push_back({"questions", [=](Record& r) {
                         gifts->getQuestionAireWithInfoModel(role, noted(r, "questions"), r.loadFailure());
                     }});
    calls.push_back({"answers", [=](Record& r) {
                         // This request has two success blocks, one for a next step and one for
                         // the end. Both are noted, so neither can run unseen.
                         base::Value param = {{"themeId", "1"}, {"steps", "1"}, {"answers", "[]"}};
                         gifts->submitQuestionAireWithInfoModel(role, param, noted(r, "next step"), r.failure(),
                                                                noted(r, "ended"));
                     }});
    calls.push_back({"privileges", [=](Record& r) {
                         gifts->findPrivilege4WithInfoModel(role, noted(r, "ids"), r.loadFailure());
                     }});
    // A second refusal code beside the 500 of kRefused, so that a request treating 400 in a way of
    // its own is covered too.
    const base::Value refused400 = {{"code", 400}, {"msg", "参数错误"}};
    for (const Call& c : calls) {
        struct Answer {
            const char* kind;
            std::function<void()> give;
        };
        const Answer answers[] = {
            {"accepted", [this] { loader().respondJson(kAccepted); }},
            {"refused", [this] { loader().respondJson(kRefused); }},
            {"refused 400", [this, &refused400] { loader().respondJson(refused400); }},
            {"transport", [this] { loader().timeOut(); }},
        };
        for (const Answer& a : answers) {
            Record record;
            watch(propsMessageOverlay());
            c.call(record);
            // The logout has to fall between sending and answering: only then is there a request
            // under way that belongs to a login already ended.
            propsEntry().logout();
            a.give();
            drain();
            // Each block writes a non-empty event, so an empty text proves that none of them ran.
            EXPECT_EQ(joined(record.events), "") << c.name << " " << a.kind;
            EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty()) << c.name << " " << a.kind;
        }
    }
}
