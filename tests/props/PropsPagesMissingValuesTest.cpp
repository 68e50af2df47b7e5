// What the props pages show when the server leaves values out, or sends them as
// JSON nulls: never the "%@" text of a missing value ("(null)") or of a null
// ("<null>"). Every page kind of the devserver's sample menus, in both
// orientations, is bound to its sample menu thinned out, its own loads and what its
// taps send are answered with thinned replies, and every text of every window is
// read after the binding and after each tap (rows, tips, pop-ups, the
// questionnaire's steps). A new page kind joins the walk with its sample menu.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/fuzz/PropsPageFixture.h"

namespace {

using base::Value;

// The keys whose values decide what a page is (which entry an id list names, a
// question's kind and options, the questionnaire's step); the pages never show
// them as they are.
const std::set<std::string> kShapeKeys = {"id", "types", "contents", "steps", "status"};

// The value with every text, number and truth of its objects left out (or made
// null), but for the shape keys; texts and numbers in arrays stay (a wheel's
// amounts, the options of a question's contents).
Value thinned(const Value& value, bool asNull) {
    if (value.is_array()) {
        Value out = Value::array();
        for (const Value& element : value) out.push_back(thinned(element, asNull));
        return out;
    }
    if (!value.is_object()) return value;
    Value out = Value::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.value().is_structured() || kShapeKeys.count(it.key())) {
            out[it.key()] = thinned(it.value(), asNull);
        } else if (asNull) {
            out[it.key()] = nullptr;
        }
    }
    return out;
}

Value prize() {
    return {{"name", "元宝"}, {"amount", 10}, {"desc", "货币"}, {"mid", "2001"}, {"icon", "https://cdn.test/i.png"}};
}

// The data of an accepted reply to the page request at path, in the devserver's
// shapes; the questionnaire's options hold elements of every kind.
Value sampleData(const std::string& path) {
    if (path.find("/shop/coins") != std::string::npos) {
        Value stages = Value::array();
        for (int i = 0; i < 4; ++i) {
            stages.push_back({{"gift_id", "1"}, {"gift_status", 1}, {"gift_title", "签到"}, {"gift_desc", "平台币"}});
        }
        return {{"coins", "120"}, {"gift", stages}};
    }
    if (path.find("/shop/gift") != std::string::npos) {
        return Value::array({{{"id", "1"}, {"title", "礼包"}, {"coins", "50"}, {"items", Value::array({prize()})}}});
    }
    if (path.find("/plat/") != std::string::npos) {
        return Value::array({{{"id", "3001"}, {"game_name", "仙侠奇缘"}, {"game_introduction", "精品游戏"}}});
    }
    if (path.find("/api/v1/question/") != std::string::npos) {
        const Value question = {{"id", "11"}, {"title", "您的年龄段？"}, {"types", "1"},
                                {"contents", R"(["18岁以下",26,null,{"a":1},["b"],true])"}};
        return {{"themeId", "1"}, {"title", "玩家问卷"}, {"contents", "问卷"}, {"steps", "1"}, {"status", "0"},
                {"questionTitle", "第1步"}, {"questionContent", "请如实填写"},
                {"list", Value::array({question, question})}};
    }
    if (path.find("/neworder/index") != std::string::npos) return {{"order_id", "P1"}, {"remark", "1"}};
    return {{"list", Value::array({prize(), prize()})}};
}

// Every text a window shows: labels (plain and styled) and button titles.
void collectTexts(const ui::View& view, std::vector<std::string>& texts) {
    if (view.isHidden()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
        texts.push_back(label->text());
        if (label->attributedText()) texts.push_back(label->attributedText()->string());
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
        texts.push_back(button->currentTitle());
        if (const auto title = button->currentAttributedTitle()) texts.push_back(title->string());
    }
    for (const auto& subview : view.subviews()) collectTexts(*subview, texts);
}

class PropsPagesMissingValuesTest : public fuzz::PropsPageFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Adds every text of the windows that holds the text of a missing value to shown.
    static void collectMissingValuesShown(std::set<std::string>& shown) {
        std::vector<std::string> texts;
        for (const auto& window : ui::Application::shared().windows()) collectTexts(*window, texts);
        for (const std::string& text : texts) {
            if (text.find("(null)") != std::string::npos || text.find("<null>") != std::string::npos) shown.insert(text);
        }
    }
};

TEST_P(PropsPagesMissingValuesTest, NoPageShowsTheTextOfAMissingValue) {
    const bool asNull = GetParam();
    loader().setResponder([asNull](const net::Request& request) -> std::optional<net::Response> {
        const std::string path = request.url.substr(0, request.url.find('?'));
        Value reply = {{"code", 200}};
        if (asNull) reply["msg"] = nullptr;
        if (path.find("/findPrivilege4/") != std::string::npos) {
            reply["data"] = "141,142,143,144,145";  // the ids of the sample's entries
        } else {
            reply["data"] = thinned(sampleData(path), asNull);
        }
        net::Response response;
        response.status = 200;
        response.body = base::Json::writeCompact(reply);
        return response;
    });
    for (size_t selector = 0; selector < 2 * pageCount(); ++selector) {
        const Page page = pageOf(static_cast<uint8_t>(selector));
        open(page, thinned(MenuSamples::data(page.menuId), asNull));
        std::set<std::string> shown;
        collectMissingValuesShown(shown);
        tapEverything([&] { collectMissingValuesShown(shown); });
        close();
        EXPECT_EQ(shown, std::set<std::string>{}) << "menu " << page.menuId << (page.landscape ? " landscape" : " portrait");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, PropsPagesMissingValuesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Null" : "Missing"; });

}  // namespace
