#include "tests/channel/support/ChannelWalletTest.h"

#include "channel/accountcentre/JVWalletNibs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

namespace testsupport {

void ChannelWalletTest::SetUp() {
    ChannelLoginTest::SetUp();
    JVWalletNibs::install();
    gameWindow->setFrame(ui::Screen::bounds());
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    state().setUserName(std::string("demo01"));
    state().setXiaohao_id(std::string("88"));
}

bool ChannelWalletTest::toastShows(const std::string& text) {
    return std::dynamic_pointer_cast<ui::Label>(findByText(text)) != nullptr;
}

base::Value ChannelWalletTest::subAccountRows() {
    return {{"a", 1},
            {"b", "获取成功"},
            {"c", base::Value::array({{{"id", 88}, {"nickname", "小号1"}, {"status", "未领"}},
                                      {{"id", 89}, {"nickname", "打金号"}, {"status", "已领"}}})}};
}

}  // namespace testsupport
