#include "props/mall/ResourceCabinet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/mall/VZResourceBtn.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZPorPropsBtn.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;
using Events = std::vector<std::pair<long, std::string>>;

class ResourceCabinetTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool landscape() { return GetParam(); }
    template <typename Check>
    void withPage(const Value& data, Check check) {
        if (landscape()) {
            check(*open<VZResourceCabinetCell>("11", true, data));
        } else {
            check(*open<VZPorResourceCabinetCell>("11", false, data));
        }
    }
    // One entry of the given state, its id "e<n>".
    static Value entry(int n, int64_t open, int64_t buy, int64_t got, int64_t freeTimes) {
        Value e = MenuSamples::data("11")["menu_info"]["list"][0];
        e["id"] = "e" + std::to_string(n);
        e["title"] = "资源" + std::to_string(n);
        e["is_open"] = open;
        e["is_buy"] = buy;
        e["prop_get"] = got;
        e["free_times"] = freeTimes;
        return e;
    }
    static Value withEntries(const std::vector<Value>& entries) {
        Value data = MenuSamples::data("11");
        data["menu_info"]["list"] = Value::array();
        for (const Value& e : entries) data["menu_info"]["list"].push_back(e);
        return data;
    }
    static std::string title(const std::shared_ptr<ui::Button>& button) {
        return button->isHidden() ? "" : button->title(ui::kControlStateNormal);
    }
};

TEST_P(ResourceCabinetTest, EachEntryShowsItsOneState) {
    struct Case {
        int64_t open, buy, got, freeTimes;
        const char* action;    // stateBtn's title, "" when hidden
        const char* inert;     // disableBtn's title, "" when hidden
        bool countdown;
    };
    const Case cases[] = {
        {1, 0, 1, 0, "", "已领取", false},         {1, 0, 0, 0, "一键领取", "", false},
        {1, 1, 0, 50, "一键领取", "", false},       {0, 1, 1, 0, "", "已领取", false},
        {0, 1, 0, 0, "一键领取", "", false},        {0, 0, 0, 0, "30元激活", "免费激活", false},
        {0, 0, 0, 90061, "30元激活", "免费激活", true},
    };
    for (const Case& c : cases) {
        withPage(withEntries({entry(1, c.open, c.buy, c.got, c.freeTimes)}), [&](auto& page) {
            EXPECT_EQ(title(page.stateBtn()), c.action) << c.open << c.buy << c.got;
            EXPECT_EQ(title(page.disableBtn()), c.inert) << c.open << c.buy << c.got;
            EXPECT_EQ(!page.countLabel()->isHidden(), c.countdown);
            if (c.countdown) {
                EXPECT_EQ(page.countLabel()->text(), "1天1时1分");
            }
            EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count("11-e1资源1"), c.countdown ? 1u : 0u);
            EXPECT_EQ(page.welfarecellArray()[0]->prop_getImg()->isHidden(), !(c.open == 1 && c.got == 0));
        });
        VZJHCountdown::shareInstance().cancelTimer("11-e1资源1");
    }
}

TEST_P(ResourceCabinetTest, OneToFourEntriesShowTheirButtonsAndMoreShowTheEndedNotice) {
    struct Case {
        size_t count;
        bool ended;
    };
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{4, false}, Case{5, true}}) {
        std::vector<Value> entries;
        for (size_t i = 0; i < c.count; ++i) entries.push_back(entry(static_cast<int>(i), 0, 0, 0, 0));
        withPage(withEntries(entries), [&](auto& page) {
            EXPECT_EQ(page.nosetLabel()->isHidden(), !c.ended) << c.count;
            EXPECT_EQ(page.descBg()->isHidden(), c.ended) << c.count;
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(page.welfarecellArray()[i]->isHidden(), c.ended || i >= c.count) << c.count << i;
            }
        });
    }
}

// A reload that brings no entry to show (none, or more than four) leaves nothing of
// the entry shown before: its state buttons, its countdown and its rules go, and the
// ended notice shows alone.
TEST_P(ResourceCabinetTest, AReloadWithoutEntriesLeavesNothingOfTheEntryShownBefore) {
    // Seen by the player: the view and every view it lies in are shown.
    const auto seen = [](const std::shared_ptr<ui::View>& view) {
        for (auto v = view; v; v = v->superview()) {
            if (v->isHidden()) return false;
        }
        return true;
    };
    Value waiting = entry(1, 0, 0, 0, 3600);  // to buy, or free once its countdown ends
    waiting["rule_content"] = "资源规则";
    std::vector<Value> five;
    for (int i = 0; i < 5; ++i) five.push_back(entry(i, 0, 0, 0, 0));
    for (const Value& reload : {withEntries({}), withEntries(five)}) {
        withPage(withEntries({waiting}), [&](auto& page) {
            ASSERT_TRUE(seen(page.stateBtn()));
            ASSERT_TRUE(seen(page.countLabel()));
            bind("11", reload);
            EXPECT_TRUE(seen(page.nosetLabel()));
            EXPECT_FALSE(seen(page.stateBtn())) << page.stateBtn()->title(ui::kControlStateNormal);
            EXPECT_FALSE(seen(page.disableBtn())) << page.disableBtn()->title(ui::kControlStateNormal);
            EXPECT_FALSE(seen(page.countLabel())) << page.countLabel()->text();
            if constexpr (std::decay_t<decltype(page)>::kLandscape) {
                EXPECT_EQ(page.ruleContent()->text(), "");
            } else {
                EXPECT_EQ(page.bottomTips()->text(), "");
            }
        });
    }
}

// An entry whose picture address cannot be loaded shows no picture: never the
// picture of the entry its button and the details showed before.
TEST_P(ResourceCabinetTest, AnEntryWhosePictureCannotBeLoadedShowsNoneOfAnotherEntrys) {
    const std::string path = std::string("/cabinet/1-") + (landscape() ? "landscape" : "portrait") + ".png";
    Value shown = entry(1, 0, 0, 0, 0);
    shown["prop_img"] = "https://cdn.test" + path;
    withPage(withEntries({shown}), [&](auto& page) {
        const auto pictures = [&] {
            std::vector<std::shared_ptr<ui::ImageView>> views = {page.welfarecellArray()[0]->icon()};
            if constexpr (std::decay_t<decltype(page)>::kLandscape) views.push_back(page.propsImg());
            return views;
        };
        while (respond(path, testsupport::replyWith(testsupport::pngOf(ui::Color::red())))) {
        }
        for (const auto& picture : pictures()) ASSERT_TRUE(picture->image());
        for (const char* address : {"//img.test/cabinet/2.png", "/static/props/2.png", "ftp://cdn.test/2.png"}) {
            Value other = entry(2, 0, 0, 0, 0);
            other["prop_img"] = address;
            bind("11", withEntries({other}));
            for (const auto& picture : pictures()) EXPECT_EQ(picture->image(), nullptr) << address;
            bind("11", withEntries({shown}));
            for (const auto& picture : pictures()) ASSERT_TRUE(picture->image()) << "from memory";
        }
    });
}

TEST_P(ResourceCabinetTest, ClaimBuyAndTheCountdownsEnd) {
    Value data = withEntries({entry(1, 1, 0, 0, 0), entry(2, 0, 0, 0, 3), entry(3, 0, 0, 0, 0)});
    data["menu_id"] = "1101";  // the claim and its reload name the model's menu, not the page kind
    withPage(data, [&](auto& page) {
        // Claim, also when the finger leaves the button before lifting (the pane's
        // table would take a real drag as a scroll, so the control event is sent).
        page.stateBtn()->sendActions(ui::kControlEventTouchUpOutside);
        ASSERT_EQ(sent("/getprop/infinite"), 1u);
        EXPECT_EQ(formOf(requestsTo("/getprop/infinite")[0])["good_id"], "e1");
        EXPECT_EQ(formOf(requestsTo("/getprop/infinite")[0])["menu_id"], "1101");
        ASSERT_TRUE(answer("/getprop/infinite", {{"code", 200}, {"msg", "ok"}, {"data", Value::object()}}));
        EXPECT_EQ(events_, (Events{{PropsEventReload, "1101"}}));

        // Buy: the entry goes to the container.
        events_.clear();
        data_.clear();
        page.tapResourcePropsView(2);
        page.stateBtnClick();
        ASSERT_EQ(data_.size(), 1u);
        EXPECT_EQ(events_[0].first, PropsEventMallBuy);
        EXPECT_EQ(std::any_cast<RPList>(data_[0]).ID, "e3");

        // The countdown of entry 2 ends with a reload carrying the entry's id.
        events_.clear();
        advance(3);
        drain();
        EXPECT_EQ(events_, (Events{{PropsEventReload, "e2"}}));
    });
}

TEST_P(ResourceCabinetTest, ARebindWithoutFreshDataKeepsTheRunningCountdown) {
    withPage(withEntries({entry(1, 0, 0, 0, 3600), entry(2, 0, 0, 0, 0)}), [&](auto& page) {
        advance(120);
        EXPECT_EQ(page.countLabel()->text(), "0天0时58分");
        page.tapResourcePropsView(1);
        page.tapResourcePropsView(0);
        EXPECT_EQ(page.countLabel()->text(), "0天0时58分") << "its time left at once";
        pane_->tableView()->reloadData();  // the same data bound again
        drain();
        EXPECT_EQ(page.countLabel()->text(), "0天0时58分");
        advance(60);
        EXPECT_EQ(page.countLabel()->text(), "0天0时57分") << "not restarted from the loaded value";
    });
}

TEST_P(ResourceCabinetTest, ASelectionBeyondAShorterReloadFallsBackToTheFirstEntry) {
    withPage(withEntries({entry(1, 0, 0, 0, 0), entry(2, 0, 0, 0, 0), entry(3, 0, 0, 0, 0)}), [&](auto& page) {
        page.tapResourcePropsView(2);
        ASSERT_EQ(page.selectmodel()->ID, "e3");
        bind("11", withEntries({entry(1, 0, 0, 0, 0), entry(2, 0, 0, 0, 0)}));
        EXPECT_EQ(page.selectedIndex(), 0u);
        EXPECT_TRUE(page.welfarecellArray()[0]->isSelected());
        EXPECT_FALSE(page.welfarecellArray()[2]->isSelected());
        page.stateBtnClick();
        ASSERT_EQ(data_.size(), 1u);
        EXPECT_EQ(std::any_cast<RPList>(data_[0]).ID, "e1") << "the buy sends the entry shown";
    });
}

TEST_P(ResourceCabinetTest, TheItemListsFollowTheSelectedEntry) {
    Value e = entry(1, 0, 0, 0, 0);
    e["items"] = MenuSamples::data("11")["menu_info"]["list"][0]["items"];
    e["items"].push_back(e["items"][0]);
    Value bare = entry(2, 0, 0, 0, 0);
    bare["items"] = Value::array();
    withPage(withEntries({e, bare}), [&](auto& page) {
        if constexpr (std::decay_t<decltype(page)>::kLandscape) {
            EXPECT_EQ(page.getnowTitle()->text(), "立即领取");
            EXPECT_EQ(page.getdayTitle()->frame().y(), page.getnowDesc()->frame().maxY());
            page.tapResourcePropsView(1);
            EXPECT_TRUE(page.getdayTitle()->isHidden());
        } else {
            EXPECT_EQ(page.getdayScrollView()->template subviewsOfType<VZPorPropsBtn>().size(), 4u);
            EXPECT_NEAR(page.getdayScrollView()->contentSize().height, ui::DesignScale::P(130), 1e-9);
            page.tapResourcePropsView(1);
            EXPECT_TRUE(page.getdayScrollView()->template subviewsOfType<VZPorPropsBtn>().empty());
        }
    });
}

// An entry with ten thousand items lists in its texts only the lines that can show:
// the landscape texts' scroll view shows its own size and never scrolls, so lines
// below it are neither made nor measured; the portrait grids make buttons for what
// they show.
TEST_P(ResourceCabinetTest, AnEntryWithManyItemsListsOnlyTheLinesThatCanShow) {
    Value e = entry(1, 0, 0, 0, 0);
    const Value items = e["items"];
    e["items"] = Value::array();
    e["free_items"] = Value::array();
    for (int i = 0; i < 10000; ++i) {
        e["free_items"].push_back(items[size_t(i) % items.size()]);
        e["items"].push_back(items[size_t(i) % items.size()]);
    }
    withPage(withEntries({e}), [&](auto& page) {
        if constexpr (std::decay_t<decltype(page)>::kLandscape) {
            const auto lines = [](const std::shared_ptr<ui::Label>& label) {
                return std::count(label->text().begin(), label->text().end(), '\n') + 1;
            };
            EXPECT_LE(lines(page.getnowDesc()), 12) << "lines of 10,000 made for the free items";
            EXPECT_LE(lines(page.getdayDesc()), 12) << "lines of 10,000 made for the daily items";
            EXPECT_LE(page.getnowDesc()->frame().height(), 200) << "the free items' text is measured that tall";
        } else {
            EXPECT_LE(page.getnowScrollView()->template subviewsOfType<VZPorPropsBtn>().size(), 12u);
            EXPECT_LE(page.getdayScrollView()->template subviewsOfType<VZPorPropsBtn>().size(), 12u);
        }
    });
}

// The claim and the daily gift: one request a tap until it answers, and a failure
// says so and reloads the page.
TEST_P(ResourceCabinetTest, AClaimSendsOnceATapAndSaysWhyItFailed) {
    Value data = withEntries({entry(1, 1, 0, 0, 0)});
    data["day_gift_get"] = 0;
    withPage(data, [&](auto& page) {
        expectOneRequestPerTapAndFailuresSaySo("/getprop/infinite", "11", [&] {
            page.stateBtn()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
        expectOneRequestPerTapAndFailuresSaySo("/getprop/daymenu", "11", [&] {
            page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
    });
}

// The claim and the daily gift answered after a logout, whatever the answer, show
// nothing ("领取成功" neither) and ask for nothing.
TEST_P(ResourceCabinetTest, AClaimAnsweredAfterALogoutShowsNothing) {
    Value data = withEntries({entry(1, 1, 0, 0, 0)});
    data["day_gift_get"] = 0;
    expectNothingAfterALogout("/getprop/infinite", {{"code", 200}, {"msg", "ok"}, {"data", Value::object()}}, [&] {
        withPage(data, [&](auto& page) { page.stateBtn()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
    expectNothingAfterALogout("/getprop/daymenu", prizeReply({2}), [&] {
        withPage(data, [&](auto& page) { page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
}

INSTANTIATE_TEST_SUITE_P(Orientations, ResourceCabinetTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
