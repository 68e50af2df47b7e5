// A page's prize items show the pictures the devserver's game-service server hands
// for them: the menu loads over loopback through the props client and the real
// loader, the page's item buttons ask the server for their icons at the addresses
// of the reply, and the pictures are painted in the buttons.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "devserver/GameServiceServer.h"
#include "devserver/SamplePicture.h"
#include "platform/gfx/Painter.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/PropsLimitBuyRow.h"
#include "props/gifts/VZJHLimitBuyCell.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

class PropsItemIconsIntegrationTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        PropsWidgetTest::TearDown();
    }
    // The page models of the menu as the server sends it.
    VZJHPropsGiftsViewModel::MenuModels loadMenu(const std::string& menuId) {
        std::optional<VZJHPropsGiftsViewModel::MenuModels> loaded;
        gifts_->loadMenuDataWithDic(
            {{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "R77"}, {"menu_id", menuId}, {"super_user_id", "9001"}},
            [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& models) {
                loaded = models.value_or(VZJHPropsGiftsViewModel::MenuModels());
            },
            [&](const std::optional<std::string>&) { loaded = VZJHPropsGiftsViewModel::MenuModels(); });
        EXPECT_TRUE(clock().runUntil([&] { return loaded.has_value(); }, 10));
        return loaded.value_or(VZJHPropsGiftsViewModel::MenuModels());
    }
    bool requested(const std::string& path) const {
        for (const auto& request : server_.requests()) {
            if (request.method == "GET" && request.path == path) return true;
        }
        return false;
    }
    // How many pixels of the view, painted alone at scale 2, have the colour.
    static size_t pixelsOfColour(ui::View& view, const ui::Color& colour) {
        cairo_surface_t* surface = gfx::Painter::render(view, 2, true);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto near = [](unsigned char byte, double component) {
            return std::abs(static_cast<int>(byte) - static_cast<int>(component * 255 + 0.5)) <= 2;
        };
        size_t count = 0;
        for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
                const unsigned char* pixel = data + y * stride + x * 4;  // B, G, R, A in memory
                count += near(pixel[2], colour.r) && near(pixel[1], colour.g) && near(pixel[0], colour.b);
            }
        }
        cairo_surface_destroy(surface);
        return count;
    }

    GameServiceServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::shared_ptr<VZJHPropsGiftsViewModel> gifts_ = std::make_shared<VZJHPropsGiftsViewModel>();
};

TEST_F(PropsItemIconsIntegrationTest, TheLimitBuyPagesPrizeButtonsShowTheirIconsFromTheServer) {
    const auto models = loadMenu("7");
    ASSERT_EQ(models.count("7"), 1u);
    auto page = std::make_shared<VZJHLimitBuyCell>();
    page->setFrame({0, 0, 545, 367});
    window_->addSubview(page);
    page->binDataWithEvent("7", models, 0);
    page->list()->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<PropsLimitBuyRow>(page->list()->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    const auto buttons = row->scrollView()->subviewsOfType<VZJHPropsButton>();
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(clock().runUntil(
        [&] {
            for (const auto& button : buttons) {
                if (!button->icon()->image()) return false;
            }
            return true;
        },
        10));
    for (const auto& button : buttons) {
        ASSERT_TRUE(button->model());
        const std::string mid = button->model()->mid.value_or("");
        const std::string path = "/static/props/" + mid + ".png";
        EXPECT_EQ(button->icon()->imageURL(), server_.baseUrl() + path);
        EXPECT_TRUE(requested(path)) << path;
        // The picture's tile colour is painted in the button (the button's own
        // background holds none of it).
        EXPECT_GT(pixelsOfColour(*button, SamplePicture::colour(std::stoull(mid))), 50u) << mid;
    }
    testsupport::screenshotOf(*row, "props_item_icons_limit_buy_row");
}

}  // namespace
