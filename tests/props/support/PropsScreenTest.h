#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/net/Request.h"
#include "props/screens/PropsMenuScreen.h"
#include "tests/props/support/PropsBootTest.h"

namespace testsupport {

// PropsBootTest with a props screen container opened straight (as the SDK's entry
// opens one) on the menus of the app's catalogue: gifts 9, 19, 3, 4, 6, 8, 10;
// mall 11 to 15; discount 2, 7, 5, 18, 20. The game-service server answers the boot
// samples, an empty red list, the day-welfare page's requests with nothing to show
// and, unless held, "/newmenu/index" with the
// devserver's sample of the asked menu; orders wait for the test. The fake entry
// records hand-overs; every "isopen" notification and close-block call is noted.
class PropsScreenTest : public PropsBootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether menu loads wait for the test (answerMenu) instead of being answered.
    void holdMenus(bool hold);
    // Answers the pending "/newmenu/index" request of requests()[index] with the
    // sample of its menu.
    void answerMenu(size_t index);
    // The same with data in place of the sample.
    void answerMenu(size_t index, const base::Value& data);
    // The menu ids of the "/newmenu/index" requests so far, oldest first, and the
    // index in the loader's requests of each.
    std::vector<std::string> menuLoads();
    std::vector<size_t> menuLoadIndices();
    // The "/neworder/index" requests' indices in the loader's requests, answered or not.
    std::vector<size_t> orderIndices();
    void answerOrder(size_t index, const base::Value& reply);

    // Makes, fills and shows the container of the type ("1", "2", "3") at position
    // index (and sub index) of its menus.
    std::shared_ptr<PropsMenuScreen> open(const std::string& type, bool landscape, size_t index = 0,
                                          size_t subIndex = 0);
    // The menu's tap on a row (the landscape list's row, the portrait strip's item).
    static void tapMenu(PropsMenuScreen& screen, long row);
    // The pane's bound menu id and sub index.
    static std::string shownMenu(const PropsMenuScreen& screen);
    static std::vector<VZJHMenuItem> menusOf(const std::string& type);
    static std::vector<std::string> timerKeys();

    std::vector<std::string> isopen_;
    std::vector<int> closeCodes_;  // -1: the close block without a code
    base::NotificationCenter::Registration isopenObserver_;

private:
    bool holdMenus_ = false;
};

}  // namespace testsupport
