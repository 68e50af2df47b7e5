/*
 * Sends props requests through the curl loader to a server inside the test process and judges them
 * from both ends: by what the blocks of the view model receive, and by what the server recorded.
 * Each test starts a request whose blocks fill a local variable, runs the queues until that
 * variable is filled, and only then reads results. The last test carries a loaded menu on into a
 * page, waits for the icons its buttons load, and counts pixels of the expected colour in the
 * painted buttons.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "devserver/GameServiceServer.h"
#include "devserver/SamplePicture.h"
#include "platform/base/Json.h"
#include "platform/gfx/Painter.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/PropsLimitBuyRow.h"
#include "props/gifts/VZJHLimitBuyCell.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"

namespace {

// How many pixels of the view, painted alone at scale 2, have the colour.
size_t pixelsOfColour(ui::View& view, const ui::Color& colour) {
    cairo_surface_t* surface = gfx::Painter::render(view, 2, true);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Turns a component in 0..1 into a byte, rounding to nearest, and allows a difference of 2 to
    // absorb rounding in the painting. For example 0.5 becomes 128, so bytes 126 to 130 match.
    const auto near = [](unsigned char byte, double component) {
        return std::abs(static_cast<int>(byte) - static_cast<int>(component * 255 + 0.5)) <= 2;
    };
    size_t count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            // Rows are reached through the stride, which cairo may make wider than width * 4.
            // Alpha is not compared.
            const unsigned char* pixel = data + y * stride + x * 4;  // B, G, R, A in memory
            count += near(pixel[2], colour.r) && near(pixel[1], colour.g) && near(pixel[0], colour.b);
        }
    }
    // The data pointer belongs to the surface, so the surface is released only after the last
    // pixel is read.
    cairo_surface_destroy(surface);
    return count;
}

}  // namespace

// Props requests through the real loader against the devserver's game-service
// server, started in-process on an ephemeral port: signed requests, menu loads and
// the pictures a menu's page asks for.
class PropsRequestsIntegrationTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        ASSERT_TRUE(server_.start());
        // Written after the start, because the base URL holds the port the server was given. The
        // sign key is the one server_ was built with; with two different keys the server would
        // refuse honest requests too.
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        // The shared loader is process-wide state, so the one it replaces is kept for TearDown to
        // put back.
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        PropsTest::TearDown();
    }
    // Runs the queues until outcome is filled (the loader's thread posts there).
    void waitFor(const std::string& outcome) {
        // Empty text means "not answered yet", so each block must write something non-empty. The
        // assertion leaves only this helper: after 10 seconds without an answer the test goes on,
        // and its next comparison fails as well.
        ASSERT_TRUE(clock().runUntil([&] { return !outcome.empty(); }, 10.0));
    }

    GameServiceServer server_{kCipherKey, kCipherIV, testsupport::kPropsSignKey};
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::shared_ptr<VZJHPropsGiftsViewModel> gifts_ = std::make_shared<VZJHPropsGiftsViewModel>();
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsRequestsIntegrationTest, ASignedClaimIsAcceptedAndAForgedOneRefused) {
    std::string outcome;
    gifts_->getpropWithMenuID(
        "8", "801", "801", role_, "/getprop/online",
        [&](const base::Value& data) { outcome = "claimed " + data.dump(); },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    // The accepted claim carries an empty data object, which dump() writes as {}.
    EXPECT_EQ(outcome, "claimed {}");

    // A form changed after signing is refused.
    base::Value forged = PropsSignedRequest::longForm(role_, "8", "801", "801");
    // The sign in the form was made for good 801. Writing 802 over it leaves the sign unchanged,
    // so the two no longer agree.
    forged["good_id"] = "802";
    std::string refusal;
    // Sent directly, because the view model would build and sign a fresh form. An outcome that
    // does not reach this block leaves refusal empty, and waitFor then fails at its limit.
    PropsSignedRequest::send(
        "/getprop/online", forged, nullptr,
        [&](const base::Value& reply) { refusal = base::describeKey(reply, "msg"); }, nullptr);
    waitFor(refusal);
    EXPECT_EQ(refusal, "签名错误");
}

TEST_F(PropsRequestsIntegrationTest, AnOrderReturnsItsOrderIdAndRemark) {
    std::string outcome;
    gifts_->commonChargeWithMenuID(
        "7", "701", "701", role_, [&](const base::Value& data) { outcome = base::Json::writeCompact(data); },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    EXPECT_EQ(outcome, R"({"order_id":"P20001","remark":"701"})");
    // Taken after the wait, when the server has already answered and so has the request on record.
    const std::vector<ApiServer::Recorded> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/neworder/index");
    // The name mixes Chinese characters, spaces and an ampersand. Without escaping, the & would
    // end the value early and start another form field.
    EXPECT_EQ(requests[0].params["role_name"], "张三 & Co");
    // Recomputed from the parameters as they arrived, so the sign is checked against what really
    // travelled.
    EXPECT_EQ(requests[0].params["sign"], testsupport::expectedPropsSign(requests[0].params));
}

TEST_F(PropsRequestsIntegrationTest, AMenuLoadsIntoItsPageModel) {
    std::string outcome;
    gifts_->loadMenuDataWithDic(
        {{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "R77"}, {"menu_id", "13"}, {"super_user_id", "9001"}},
        [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& models) {
            // A reply without menu 13 also writes a text, so the wait ends at once with "missing"
            // and does not run to its limit.
            outcome = models && models->count("13") ? "loaded" : "missing";
        },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    EXPECT_EQ(outcome, "loaded");
}

// A page's prize items show the pictures the server hands for them: the item
// buttons ask the server for their icons at the addresses of the menu's reply, and
// the pictures are painted in the buttons.
TEST_F(PropsRequestsIntegrationTest, ALoadedPagesPrizeButtonsShowTheirIconsFromTheServer) {
    // Empty until a block answers. The failure block stores an empty map, which ends the wait too
    // and lets the count check below report the failure.
    std::optional<VZJHPropsGiftsViewModel::MenuModels> models;
    gifts_->loadMenuDataWithDic(
        {{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "R77"}, {"menu_id", "7"}, {"super_user_id", "9001"}},
        [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& loaded) { models = loaded; },
        [&](const std::optional<std::string>&) { models = VZJHPropsGiftsViewModel::MenuModels(); });
    ASSERT_TRUE(clock().runUntil([&] { return models.has_value(); }, 10.0));
    ASSERT_EQ(models->count("7"), 1u);
    auto page = std::make_shared<VZJHLimitBuyCell>();
    page->setFrame({0, 0, 545, 367});
    window_->addSubview(page);
    page->binDataWithEvent("7", *models, 0);
    // Lays the table out now, so that its first row can be looked up on the next line.
    page->list()->tableView()->layoutIfNeeded();
    // Null when there is no such row and also when the row is of another type; the assertion
    // covers both.
    auto row = std::dynamic_pointer_cast<PropsLimitBuyRow>(page->list()->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    const auto buttons = row->scrollView()->subviewsOfType<VZJHPropsButton>();
    ASSERT_FALSE(buttons.empty());
    // The pictures arrive one by one from the loader, so the condition holds only once every
    // button has its image.
    EXPECT_TRUE(clock().runUntil(
        [&] {
            for (const auto& button : buttons) {
                if (!button->icon()->image()) return false;
            }
            return true;
        },
        10.0));
    const auto requests = server_.requests();
    for (const auto& button : buttons) {
        ASSERT_TRUE(button->model());
        // The mid ties the three checks together: a mid of 801 would mean the path
        // /static/props/801.png and the picture colour made from the number 801. It has to be
        // numeric, as std::stoull throws on other text.
        const std::string mid = button->model()->mid.value_or("");
        const std::string path = "/static/props/" + mid + ".png";
        EXPECT_EQ(button->icon()->imageURL(), server_.baseUrl() + path);
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [&](const ApiServer::Recorded& r) { return r.method == "GET" && r.path == path; }))
            << path;
        // The picture's tile colour is painted in the button, which holds none of
        // it itself.
        EXPECT_GT(pixelsOfColour(*button, SamplePicture::colour(std::stoull(mid))), 50u) << mid;
    }
    testsupport::screenshotOf(*row, "props_requests_limit_buy_row_icons");
}
