#include "props/mall/SponsorVIPProps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/mall/MallEntryPanel.h"
#include "props/mall/VZPorSponsorItemsCell.h"
#include "props/mall/VZSponsorItemsView.h"
#include "props/core/PropsOverlay.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageLoad.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;
using Events = std::vector<std::pair<long, std::string>>;

class SponsorVIPPropsTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool landscape() { return GetParam(); }
    // The page of the orientation, bound to data (the devserver's sample when none
    // is given).
    template <typename Check>
    void withPage(Check check, const base::Value& data = {}) {
        if (landscape()) {
            check(*open<VZSponsorVIPPropsCell>("14", true, data));
        } else {
            check(*open<VZPorSponsorVIPPropsCell>("14", false, data));
        }
    }
    // The card showing entry i: landscape the page's card, portrait the row's.
    template <typename Page>
    std::shared_ptr<VZSponsorItemsView> cardOf(Page& page, size_t i) {
        if (landscape()) return page.cards()[i];
        auto cell = std::dynamic_pointer_cast<VZPorSponsorItemsCell>(
            page.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i))));
        return cell ? cell->card() : nullptr;
    }
    bool answerIds(const std::string& ids) {
        return answer("/api/v1/privileges/api/findPrivilege4", {{"code", 200}, {"msg", "ok"}, {"data", ids}});
    }
    // The ids of the entries shown, in order: landscape the visible cards, portrait
    // the table's rows (the first row's card checked against the first entry).
    template <typename Page>
    std::vector<std::string> shownIds(Page& page) {
        std::vector<std::string> ids;
        if (landscape()) {
            for (const auto& card : page.cards()) {
                if (!card->isHidden()) ids.push_back(card->model()->ID.value_or(""));
            }
            return ids;
        }
        EXPECT_EQ(page.tableView()->numberOfRowsInSection(0), static_cast<long>(page.shownCount()));
        for (size_t i = 0; i < page.shownCount(); ++i) ids.push_back(page.shownEntry(i).ID.value_or(""));
        if (!ids.empty()) {
            auto first = std::dynamic_pointer_cast<VZPorSponsorItemsCell>(
                page.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0)));
            EXPECT_TRUE(first && first->card()->model() && first->card()->model()->ID == ids[0]);
        }
        return ids;
    }
};

TEST_P(SponsorVIPPropsTest, ThePrivilegeListChoosesAndOrdersTheEntries) {
    struct Case {
        const char* ids;
        std::vector<std::string> landscapeShown;
        std::vector<std::string> portraitShown;
    };
    const Case cases[] = {
        {"143,141", {"143", "141"}, {"143", "141"}},
        {"143,141,144,145,142,141", {"143", "141", "144", "145"}, {"143", "141", "144", "145", "142", "141"}},
        {"141, 143", {"141"}, {"141"}},
        {"", {}, {}},
        {"999", {}, {}},
    };
    for (const Case& c : cases) {
        withPage([&](auto& page) {
            ASSERT_TRUE(answerIds(c.ids)) << c.ids;
            const auto& expected = landscape() ? c.landscapeShown : c.portraitShown;
            EXPECT_EQ(shownIds(page), expected) << c.ids;
            EXPECT_EQ(page.nosetLabel()->isHidden(), !expected.empty()) << c.ids;
        });
    }
}

// An entry with ten thousand items lists a hundred lines of each list at most on its
// card (its texts scroll no further), measured no further: the rest are not made.
TEST_P(SponsorVIPPropsTest, AnEntryWithManyItemsListsAHundredLinesAtMost) {
    Value data = MenuSamples::data("14");
    Value& entry = data["menu_info"]["list"][0];
    const Value items = entry["items"];
    entry["items"] = Value::array();
    entry["free_items"] = Value::array();
    for (int i = 0; i < 10000; ++i) {
        entry["free_items"].push_back(items[size_t(i) % items.size()]);
        entry["items"].push_back(items[size_t(i) % items.size()]);
    }
    withPage(
        [&](auto& page) {
            ASSERT_TRUE(answerIds(entry["id"].get<std::string>()));
            auto card = cardOf(page, 0);
            ASSERT_TRUE(card);
            for (const auto& desc : {card->panel()->getnowDesc(), card->panel()->getdayDesc()}) {
                EXPECT_LE(std::count(desc->text().begin(), desc->text().end(), '\n') + 1, 101)
                    << "lines of 10,000 made";
                EXPECT_LE(desc->frame().height(), 103 * desc->font().lineHeight()) << "the text is measured that tall";
            }
        },
        data);
}

// A privilege list that names entries over and over (any length the server sends)
// fills the cards, or the portrait rows up to their bound, and no more.
TEST_P(SponsorVIPPropsTest, AListNamingEntriesOverAndOverFillsTheCardsOrTheRowsAndNoMore) {
    std::string ids = "143";
    for (int i = 0; i < 5000; ++i) ids += ",141,143";
    withPage([&](auto& page) {
        ASSERT_TRUE(answerIds(ids));
        const std::vector<std::string> shown = shownIds(page);
        ASSERT_EQ(shown.size(), landscape() ? VZSponsorVIPPropsCell::kCardCount : VZPorSponsorVIPPropsCell::kMaxRows);
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i % 2 == 0 ? "143" : "141") << i;
    });
}

TEST_P(SponsorVIPPropsTest, OnlyTheLatestBindsListIsShown) {
    withPage([&](auto& page) {
        bind("14");
        ASSERT_EQ(sent("/api/v1/privileges/api/findPrivilege4"), 2u);
        // The second bind's reply comes first; the first bind's, later, is dropped.
        const auto& requests = loader().requests();
        size_t later = 0;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].url.find("findPrivilege4") != std::string::npos) later = i;
        }
        net::Response second;
        second.status = 200;
        second.body = R"({"code":200,"msg":"ok","data":"142"})";
        ASSERT_TRUE(loader().respond(later, second));
        drain();
        ASSERT_TRUE(answerIds("141,143"));
        EXPECT_EQ(shownIds(page), std::vector<std::string>{"142"});
    });
}

TEST_P(SponsorVIPPropsTest, CardsClaimBuyAndCountDown) {
    withPage([&](auto& page) {
        ASSERT_TRUE(answerIds("141,143,145"));
        const auto cardOf = [&](size_t i) { return this->cardOf(page, i); };
        // 141: activated, claim through the sponsor path.
        cardOf(0)->stateBtnClick();
        ASSERT_EQ(sent("/getprop/supportpower"), 1u);
        EXPECT_EQ(formOf(requestsTo("/getprop/supportpower")[0])["good_id"], "141");
        ASSERT_TRUE(answer("/getprop/supportpower", {{"code", 200}, {"msg", "ok"}, {"data", Value::object()}}));
        EXPECT_EQ(events_, (Events{{PropsEventReload, "14"}}));
        // 145: to buy.
        events_.clear();
        cardOf(2)->stateBtnClick();
        ASSERT_EQ(events_.size(), 1u);
        EXPECT_EQ(events_[0].first, PropsEventMallBuy);
        EXPECT_EQ(std::any_cast<RPList>(data_.back()).ID, "145");
        // 143: counting down an hour.
        EXPECT_EQ(cardOf(1)->panel()->countLabel()->text(), "0天1时0分");
        advance(61);
        EXPECT_EQ(cardOf(1)->panel()->countLabel()->text(), "0天0时58分");
        EXPECT_EQ(cardOf(0)->panel()->countLabel()->text(), "") << "only the entry's own card";
        events_.clear();
        advance(3600);
        drain();
        EXPECT_EQ(events_, (Events{{PropsEventReload, "14"}})) << "the menu id, not the entry's";
    });
}

// An entry without an id (absent or null) matches no id of the list, not even an
// empty one: its claim would name no entry.
TEST_P(SponsorVIPPropsTest, AnEntryWithoutAnIdMatchesNoId) {
    Value data = MenuSamples::data("14");
    data["menu_info"]["list"][0].erase("id");
    data["menu_info"]["list"][1]["id"] = nullptr;
    struct Case {
        const char* ids;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{"", {}}, {",", {}}, {"999", {}}, {",143", {"143"}}};
    for (const Case& c : cases) {
        withPage(
            [&](auto& page) {
                ASSERT_TRUE(answerIds(c.ids)) << c.ids;
                EXPECT_EQ(shownIds(page), c.shown) << c.ids;
                EXPECT_EQ(page.nosetLabel()->isHidden(), !c.shown.empty()) << c.ids;
                if (landscape()) {
                    EXPECT_EQ(page.scrollView()->isHidden(), c.shown.empty()) << c.ids;
                } else {
                    EXPECT_EQ(page.tableView()->isHidden(), c.shown.empty()) << c.ids;
                }
            },
            data);
    }
}

// The state button's title is styled text with a light shadow one point down; the
// portrait list draws no lines between its rows.
TEST_P(SponsorVIPPropsTest, TheStateTitleIsShadowedAndThePortraitListHasNoLines) {
    withPage([&](auto& page) {
        ASSERT_TRUE(answerIds("141,145"));
        const double size = landscape() ? ui::DesignScale::L(7) : ui::DesignScale::P(10);
        const char* titles[] = {"一键领取", "150元激活"};
        for (size_t i = 0; i < 2; ++i) {
            auto card = cardOf(page, i);
            ASSERT_TRUE(card) << i;
            const auto title = card->panel()->stateBtn()->attributedTitle(ui::kControlStateNormal);
            ASSERT_TRUE(title) << i;
            EXPECT_EQ(title->string(), titles[i]);
            const ui::TextAttributes attributes = title->attributesAt(0);
            EXPECT_EQ(attributes.font, ui::Font::namedOrSystem("FZCuYuan-M03S", size)) << i;
            EXPECT_EQ(attributes.foregroundColor, ui::Color::rgb(143, 62, 13)) << i;
            EXPECT_EQ(attributes.shadow, (ui::TextShadow{ui::Color::rgb(252, 232, 109), {0, 1}, 0})) << i;
        }
        if (!landscape()) {
            EXPECT_EQ(page.tableView()->separatorStyle(), ui::TableView::SeparatorStyle::None);
        }
    });
}

// A card's claim and the daily gift: one request a tap until it answers, and a
// failure says so and reloads the page.
TEST_P(SponsorVIPPropsTest, AClaimSendsOnceATapAndSaysWhyItFailed) {
    Value data = MenuSamples::data("14");
    data["day_gift_get"] = 0;
    withPage(
        [&](auto& page) {
            ASSERT_TRUE(answerIds("141,143,145"));
            const auto card = cardOf(page, 0);
            expectOneRequestPerTapAndFailuresSaySo("/getprop/supportpower", "14", [&] {
                card->panel()->stateBtn()->sendActions(ui::kControlEventTouchUpInside);
                drain();
            });
            expectOneRequestPerTapAndFailuresSaySo("/getprop/daymenu", "14", [&] {
                page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside);
                drain();
            });
        },
        data);
}

// A card's claim and the daily gift answered after a logout, whatever the answer,
// show nothing ("领取成功" neither) and ask for nothing.
TEST_P(SponsorVIPPropsTest, AClaimAnsweredAfterALogoutShowsNothing) {
    Value data = MenuSamples::data("14");
    data["day_gift_get"] = 0;
    expectNothingAfterALogout("/getprop/supportpower", {{"code", 200}, {"msg", "ok"}, {"data", Value::object()}}, [&] {
        withPage(
            [&](auto& page) {
                ASSERT_TRUE(answerIds("141,143,145"));
                cardOf(page, 0)->panel()->stateBtn()->sendActions(ui::kControlEventTouchUpInside);
            },
            data);
        drain();
    });
    expectNothingAfterALogout("/getprop/daymenu", prizeReply({2}), [&] {
        withPage([&](auto& page) { page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside); }, data);
        drain();
    });
}

// The page's own privilege list that does not come says why while the page shows
// (the client's text, the refusal's msg, 服务器错误), once; a page that shows no
// entry yet offers a retry in the notice's place, which asks again and goes; a page
// that shows entries keeps them. A page off the screen says nothing.
TEST_P(SponsorVIPPropsTest, AListThatDoesNotComeSaysWhyAndCanBeAskedForAgain) {
    constexpr char kPath[] = "/api/v1/privileges/api/findPrivilege4";
    for (const FailingWay& way : failingWays()) {
        SCOPED_TRACE(way.name);
        withPage([&](auto& page) {
            const auto& retry = page.load()->retryBtn();
            watch(propsMessageOverlay());
            ASSERT_TRUE(failAs(kPath, way.how));
            EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{way.message});
            EXPECT_FALSE(retry->isHidden());
            EXPECT_TRUE(page.nosetLabel()->isHidden());
            const size_t asked = sent(kPath);
            testsupport::tap(retry);
            EXPECT_EQ(sent(kPath), asked + 1);
            EXPECT_TRUE(retry->isHidden());
            ASSERT_TRUE(answerIds("141,143"));
            EXPECT_EQ(shownIds(page), (std::vector<std::string>{"141", "143"}));

            watch(propsMessageOverlay());
            bind("14");
            ASSERT_TRUE(failAs(kPath, way.how));
            EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{way.message});
            EXPECT_TRUE(retry->isHidden()) << "the entries shown stay";
            EXPECT_EQ(shownIds(page), (std::vector<std::string>{"141", "143"}));

            watch(propsMessageOverlay());
            bind("14");
            pane_->tableView()->removeFromSuperview();  // the player has left the menu
            ASSERT_TRUE(failAs(kPath, way.how));
            EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{});
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, SponsorVIPPropsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
