#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ItemScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsPrizeButtons.h"
#include "props/mall/VZBugDescView.h"
#include "props/screens/VZJHFixButton.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZPorPropsBtn.h"
#include "tests/fuzz/PropsPageFixture.h"

namespace {

using base::Value;
using Kind = PropsPageRegistry::Kind;

constexpr size_t kMany = 10000;

// list with its entries repeated in turn to count, each item named by its place.
Value many(const Value& list) {
    Value out = Value::array();
    for (size_t i = 0; out.size() < kMany; ++i) {
        Value entry = list[i % list.size()];
        if (entry.contains("name")) entry["name"] = "第" + std::to_string(i) + "件";
        out.push_back(entry);
    }
    return out;
}

// The views of type T on the screen (in every window, shown or not).
template <class T>
std::vector<std::shared_ptr<T>> viewsOf(const std::shared_ptr<ui::View>& root) {
    std::vector<std::shared_ptr<T>> found;
    std::function<void(const std::shared_ptr<ui::View>&)> visit = [&](const std::shared_ptr<ui::View>& view) {
        if (auto typed = std::dynamic_pointer_cast<T>(view)) found.push_back(typed);
        for (const auto& sub : view->subviews()) visit(sub);
    };
    visit(root);
    return found;
}

template <class T>
size_t countOnScreen() {
    size_t count = 0;
    for (const auto& window : ui::Window::windows()) count += viewsOf<T>(window).size();
    return count;
}

void turnTheScreen(bool landscape) {
    ui::Application::shared().setStatusBarOrientation(landscape ? ui::InterfaceOrientation::LandscapeRight
                                                                : ui::InterfaceOrientation::Portrait);
}

// A prize button that knows the orientation it was made in, as a real one lays
// out its insides for it.
class MadeButton : public ui::Control {
public:
    explicit MadeButton(ui::Rect frame) : ui::Control(frame), landscape(ui::DesignScale::statusBarIsLandscape()) {}
    const bool landscape;
};

}  // namespace

class PropsPrizeButtonsTest : public fuzz::PropsPageFixture {
protected:
    void SetUp() override { PropsPageFixture::SetUp(); }
    void TearDown() override {
        close();
        PropsPageFixture::TearDown();
    }
};

// A strip, grid or list of prizes or rules makes views only for what it shows, a
// page's worth, however many the reply names; the samples' strips show a view for
// each of their prizes, as before.
TEST_F(PropsPrizeButtonsTest, StripsMakeViewsOnlyForWhatTheyShow) {
    struct Case {
        const char* name;
        Kind kind;
        bool landscape;
        const char* menuId;
        std::function<void(Value& data)> lengthen;
        std::function<size_t()> count;
    };
    const auto first = [](Value& data) -> Value& { return data["menu_info"]["list"][0]; };
    const Case cases[] = {
        {"time-limited fixed gifts", Kind::Gifts, true, "2",
         [&](Value& d) { first(d)["fixed_gift"] = many(first(d)["fixed_gift"]); }, countOnScreen<VZJHFixButton>},
        {"total-charge tier prizes", Kind::Gifts, true, "6",
         [&](Value& d) { first(d)["list"][0]["items"] = many(first(d)["list"][0]["items"]); },
         countOnScreen<VZJHPropsButton>},
        {"limit-buy prizes", Kind::Gifts, true, "7", [&](Value& d) { first(d)["items"] = many(first(d)["items"]); },
         countOnScreen<VZJHPropsButton>},
        {"large-bill prizes", Kind::Gifts, false, "18", [&](Value& d) { first(d)["items"] = many(first(d)["items"]); },
         countOnScreen<VZJHPropsButton>},
        {"holiday prizes", Kind::Gifts, true, "10",
         [](Value& d) {
             Value& tier = d["menu_info"]["list"]["prop_list"][0];
             tier["items"] = many(tier["items"]);
         },
         countOnScreen<VZJHPropsButton>},
        {"resource cabinet grid", Kind::Mall, false, "11",
         [&](Value& d) {
             first(d)["free_items"] = many(first(d)["free_items"]);
             first(d)["items"] = many(first(d)["items"]);
         },
         countOnScreen<VZPorPropsBtn>},
        {"bug turntable rules", Kind::Mall, true, "15",
         [](Value& d) {
             Value& rules = d["menu_info"]["list"]["rules"];
             rules = many(rules);
         },
         countOnScreen<VZBugDescView>},
    };
    for (const Case& c : cases) {
        Value data = MenuSamples::data(c.menuId);
        open({c.kind, c.landscape, c.menuId, 0}, data);
        const size_t sample = c.count();
        EXPECT_GT(sample, 0u) << c.name;
        c.lengthen(data);
        rebind(data);
        EXPECT_LE(c.count(), 40u) << c.name << ": views made for " << kMany << " entries";
        close();
    }
}

// Once the screen has turned, a strip shown again has no button made before the
// turn: neither those it showed nor its spare ones come back, wherever it is
// scrolled. Both ways round.
TEST_F(PropsPrizeButtonsTest, AfterTheScreenTurnsNoButtonOfTheOldOrientationComesBack) {
    constexpr double kWidth = 50;  // of a button; the strip shows four
    constexpr size_t kPrizes = 40;
    for (const bool landscape : {true, false}) {
        const char* turn = landscape ? "turned to portrait" : "turned to landscape";
        turnTheScreen(landscape);
        auto window = std::make_shared<ui::Window>();
        window->setFrame(ui::Screen::bounds());
        window->makeKeyAndVisible();
        auto strip = std::make_shared<ui::ItemScrollView>(ui::Rect{0, 0, 4 * kWidth, 60});
        window->addSubview(strip);
        PropsPrizeButtons<MadeButton> buttons;
        const auto show = [&](size_t count) {
            buttons.show(
                *strip, count, [] { return std::make_shared<MadeButton>(ui::Rect{}); },
                [](size_t i) { return ui::Rect{kWidth * double(i), 0, kWidth, 60}; }, [](MadeButton&, size_t) {});
            strip->setContentSize({kWidth * double(count), 60});
            strip->layoutIfNeeded();
        };
        show(kPrizes);
        ASSERT_TRUE(strip->viewForItem(3)) << "the strip shows four buttons";
        show(2);  // two shown, two spare
        turnTheScreen(!landscape);
        show(kPrizes);
        for (size_t first = 0; first < kPrizes; first += 2) {
            strip->setContentOffset({kWidth * double(first), 0});
            strip->layoutIfNeeded();
            for (size_t i = first; i < first + 4 && i < kPrizes; ++i) {
                const auto button = std::dynamic_pointer_cast<MadeButton>(strip->viewForItem(i));
                ASSERT_TRUE(button) << turn << ": prize " << i << " has no button";
                EXPECT_EQ(button->landscape, !landscape) << turn << ": prize " << i << " has a button of before";
            }
        }
        window->setHidden(true);
    }
}
