/*
 * Shows one mall or mini-game page in a real content pane and lets a test decide how and when each
 * of its requests ends. open() builds the pane and binds a menu's data; the page then sends
 * requests, which stay pending in the loader until answer(), fail() or failAs() ends one, all
 * through respond(). Events of the pane collect in events_ and data_. Two longer checks build on
 * these steps: one for failures and repeated taps, one for replies that arrive after a logout.
 */
#include "tests/props/support/MallPageTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/net/UrlError.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/games/GamePages.h"
#include "props/mall/MallPages.h"
#include "props/screens/PropsEventType.h"

namespace testsupport {

void MallPageTest::SetUp() {
    PropsWidgetTest::SetUp();
    // Both sets of pages are registered whatever kind_ says, because a test may still change kind_
    // before open().
    registry_ = PropsPageRegistry();
    registerMallPages(registry_);
    registerGamePages(registry_);
    // Only the page's own requests wait for the test.
    loader().setResponder(nullptr);
}

void MallPageTest::TearDown() {
    // A test that never opened a page has no pane.
    if (pane_) pane_->tableView()->removeFromSuperview();
    pane_.reset();
    PropsWidgetTest::TearDown();
}

void MallPageTest::makePane(bool landscape) {
    // The turn comes before anything is measured, since the frame below takes its width from the
    // window.
    if (!landscape) turnToPortrait();
    pane_ = std::make_shared<PropsContentPane>(kind_, landscape, registry_);
    // The row height is in design units, scaled by the rule of the orientation. The table is
    // exactly one row tall, so the row that page() asks for lies within its frame.
    const double height = landscape ? ui::DesignScale::L(pane_->designRowHeight())
                                    : ui::DesignScale::P(pane_->designRowHeight());
    pane_->tableView()->setFrame({0, 0, window_->bounds().width(), height});
    window_->addSubview(pane_->tableView());
    pane_->setUserInfo(role());
    pane_->setEventHandlerBlock([this](long code, const std::any& datum) {
        // The pointer form of any_cast gives null for another type instead of throwing, so such a
        // datum is logged as "" in events_ and kept whole in data_. The checks below clear events_
        // alone, after which the two lists no longer match by index.
        const auto* text = std::any_cast<std::string>(&datum);
        events_.emplace_back(code, text ? *text : "");
        data_.push_back(datum);
    });
}

void MallPageTest::bind(const std::string& menuId, const base::Value& data) {
    auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
    // Only null data calls for the sample. An empty object is bound as it is, which lets a test
    // show a menu with nothing in it.
    viewModel->setEventDataModelWithID(menuId, data.is_null() ? MenuSamples::data(menuId) : data);
    if (kind_ == PropsContentPane::Kind::Mall) {
        pane_->bindViewWithEvent(menuId, viewModel->mDict());
    } else {
        pane_->bindViewWithEvent(menuId, viewModel->mDict(), 0);
    }
    // Laying out here means the row exists when bind() returns, so open() can fetch the page at
    // once.
    pane_->tableView()->layoutIfNeeded();
    drain();
}

void MallPageTest::logOut() {
    propsEntry().logout();
    pane_->tableView()->removeFromSuperview();
}

bool MallPageTest::answer(const std::string& path, const base::Value& reply) {
    net::Response response;
    // The status is 200 even for a refusal; the server's verdict travels in the "code" of the
    // JSON.
    response.status = 200;
    response.body = base::Json::writeCompact(reply);
    return respond(path, response);
}

bool MallPageTest::fail(const std::string& path, int errorCode) {
    net::Response response;
    response.errorCode = errorCode;
    return respond(path, response);
}

bool MallPageTest::respond(const std::string& path, const net::Response& response) {
    const auto& requests = loader().requests();
    // Ended requests stay in the list, and the loader turns down a second response to one. With
    // three requests to a path and the first ended, index 0 gives false and index 1 takes the
    // response. Path is matched as a part of the address, so a short one may hit other requests
    // too.
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].url.find(path) == std::string::npos) continue;
        if (loader().respond(i, response)) {
            // The effects of the response are run before returning, so a caller can check them
            // straight away. They may add requests to the list, which does no harm as the loop
            // ends here.
            drain();
            return true;
        }
    }
    return false;
}

const std::vector<MallPageTest::FailingWay>& MallPageTest::failingWays() {
    // The message for Refused must equal the msg that failAs() sends, and the other two must equal
    // the texts the client shows.
    static const std::vector<FailingWay> ways = {
        {"InTransport", Failing::InTransport, "连接丢失，请稍后重试！"},
        {"Refused", Failing::Refused, "已领取过"},
        {"NoReplyObject", Failing::NoReplyObject, "服务器错误"},
    };
    return ways;
}

bool MallPageTest::failAs(const std::string& path, Failing how) {
    switch (how) {
        case Failing::InTransport:
            return fail(path, net::UrlError::kNetworkConnectionLost);
        case Failing::Refused:
            return answer(path, {{"code", 500}, {"msg", "已领取过"}});
        case Failing::NoReplyObject:
            // The text becomes a JSON string in quotes: it parses, but it isn't an object.
            return answer(path, "Internal Server Error");
    }
    return false;
}

void MallPageTest::expectOneRequestPerTapAndFailuresSaySo(const std::string& path, const std::string& menuId,
                                                          const std::function<void()>& tap) {
    for (const FailingWay& way : failingWays()) {
        SCOPED_TRACE(way.name);
        events_.clear();
        // Watching starts anew in each round, so the comparison below sees one message and not
        // those of earlier rounds.
        watch(propsMessageOverlay());
        // sent() counts ended requests as well, so each round compares with its own starting
        // count.
        const size_t before = sent(path);
        tap();
        tap();
        EXPECT_EQ(sent(path), before + 1) << "a second tap before the answer sends nothing";
        ASSERT_TRUE(failAs(path, way.how));
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{way.message});
        // The whole list is compared: one reload of this menu, and no other event.
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, menuId}}))
            << "the page shows again what the server holds";
    }
    // The loop shows recovery only by its next round, so the last failure needs this extra tap.
    // Its request is then ended so that none stays pending for the rest of the test.
    const size_t before = sent(path);
    tap();
    EXPECT_EQ(sent(path), before + 1) << "usable again";
    fail(path, net::UrlError::kNetworkConnectionLost);
}

void MallPageTest::expectNothingAfterALogout(const std::string& path, const base::Value& accepted,
                                             const std::function<void()>& act) {
    struct Way {
        const char* name;
        std::function<bool()> end;
    };
    std::vector<Way> ways;
    // path and how are copied into the closure, since way changes with each turn of the loop and
    // the closures run later.
    for (const FailingWay& way : failingWays()) ways.push_back({way.name, [this, path, how = way.how] {
                                                                    return failAs(path, how);
                                                                }});
    ways.push_back({"Accepted", [this, path, accepted] { return answer(path, accepted); }});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const size_t before = sent(path);
        act();
        ASSERT_EQ(sent(path), before + 1) << "the action sends";
        // The logout falls between sending and answering. Its own effects are drained before the
        // messages, events, views and requests are noted, so whatever differs afterwards comes
        // from the late reply.
        logOut();
        drain();
        watch(propsMessageOverlay());
        events_.clear();
        const std::vector<std::shared_ptr<ui::View>> shown = window_->subviews();
        const size_t requests = loader().requests().size();
        ASSERT_TRUE(way.end());
        // Gives delayed work time to come due; without it a pop-up shown after a pause would go
        // unseen.
        advance(5);
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{});
        // Views may leave the window, but each one present must have been there before the reply.
        for (const auto& view : window_->subviews()) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), view), shown.end()) << "a view shows after the logout";
        }
        EXPECT_EQ(loader().requests().size(), requests) << "nothing more is asked for the role that has gone";
        EXPECT_TRUE(events_.empty()) << "the page raises no event";
    }
}

size_t MallPageTest::sent(const std::string& path) {
    size_t count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const net::Request& request : loader().requests()) count += request.url.find(path) != std::string::npos;
    return count;
}

base::Value MallPageTest::prizeReply(const std::vector<int64_t>& amounts) {
    // Starts as an array, so no amounts give an empty list and not null. Amounts {5, 10} give mids
    // "2000" and "2001", names ending in 1 and 2, and icons 0.png and 1.png.
    base::Value list = base::Value::array();
    for (size_t i = 0; i < amounts.size(); ++i) {
        list.push_back({{"amount", amounts[i]},
                        {"desc", "奖品"},
                        {"mid", std::to_string(2000 + i)},
                        {"bind", 1},
                        {"type", 1},
                        {"name", "奖品" + std::to_string(i + 1)},
                        {"icon", "https://cdn.test/icons/" + std::to_string(i) + ".png"}});
    }
    return {{"code", 200}, {"msg", "领取成功"}, {"data", {{"list", list}}}};
}

}  // namespace testsupport
