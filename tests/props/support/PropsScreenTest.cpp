/*
 * Puts a props menu screen on test against canned game-service replies and records what it reports
 * back. SetUp starts the "isopen" observer and installs the responder; open() then builds a filled
 * container, and tapMenu() drives it through the menu controller's own selection method. A menu
 * load is either answered at once from the samples or left pending, and answerMenu() or
 * answerOrder() completes a pending request by its index in the loader's full request list.
 * menuLoadIndices() and orderIndices() supply such indices.
 */
#include "tests/props/support/PropsScreenTest.h"

#include "devserver/BootSamples.h"
#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/TableViewController.h"
#include "props/core/PropsEntry.h"
#include "props/core/VZJHCountdown.h"

namespace testsupport {

namespace {

// Gives the part between base and "?", so base + "/shop/coins?x=1" becomes "/shop/coins". An
// address that does not start with base gives "", which matches no path used here.
std::string pathOf(const std::string& url, const std::string& base) {
    if (url.rfind(base, 0) != 0) return "";
    const std::string rest = url.substr(base.size());
    return rest.substr(0, rest.find('?'));
}

// The value of a query parameter of the address; "" when it has none.
std::string queryValue(const std::string& url, const std::string& name) {
    const size_t query = url.find('?');
    if (query == std::string::npos) return "";
    size_t at = query + 1;
    while (at < url.size()) {
        size_t end = url.find('&', at);
        if (end == std::string::npos) end = url.size();
        const std::string part = url.substr(at, end - at);
        // Comparing with the "=" included keeps "menu_id" from matching a longer name such as
        // "menu_id2". The first match wins, and a value that cannot be percent-decoded comes back
        // as "".
        if (part.rfind(name + "=", 0) == 0) return base::percentDecode(part.substr(name.size() + 1)).value_or("");
        at = end + 1;
    }
    return "";
}

net::Response jsonResponse(const base::Value& json) {
    net::Response response;
    response.status = 200;
    response.headers.push_back({"Content-Type", "application/json"});
    response.body = base::Json::writeCompact(json);
    return response;
}

base::Value menuReply(const std::string& menuId) {
    return {{"code", 200}, {"msg", "ok"}, {"data", MenuSamples::data(menuId)}};
}

}  // namespace

void PropsScreenTest::SetUp() {
    PropsBootTest::SetUp();
    isopenObserver_ = base::NotificationCenter::defaultCenter().observe(
        PropsEntry::kOpenPropsNotification,
        [this](const base::Notification& note) { isopen_.push_back(base::describeKey(note.userInfo, "isopen")); });
    // Needs the base setup done first, since it uses the loader and the role.
    holdMenus(false);
}

void PropsScreenTest::TearDown() {
    // The observer's block writes into this fixture, so it goes before the base teardown starts.
    isopenObserver_.reset();
    PropsBootTest::TearDown();
}

// The responder copies hold and the table, including the role's platform id as it is now. A test
// that changes that id or wants the other mode has to call this again, which replaces the
// installed responder.
void PropsScreenTest::holdMenus(bool hold) {
    holdMenus_ = hold;
    const std::map<std::string, base::Value> fixed = {
        {"/report/boot", BootSamples::bootReply()},
        {"/report/online", BootSamples::onlineReply()},
        {"/boot/level", BootSamples::levelReply()},
        {"/boot/redlist", {{"code", 200}, {"data", {{"list", base::Value::array()}}}}},
        // The day-welfare page's coins, games and coin shop: none.
        {"/shop/coins", {{"code", 200}, {"data", {{"coins", "0"}}}}},
        {"/shop/gift", {{"code", 200}, {"data", base::Value::array()}}},
        {"/plat/" + role().platform_id.value_or("") + "/1001", {{"code", 200}, {"data", base::Value::array()}}}};
    loader().setResponder([fixed, hold](const net::Request& request) -> std::optional<net::Response> {
        const std::string path = pathOf(request.url, kGameServiceUrl);
        if (path == "/newmenu/index") {
            // An empty result leaves the request pending, so the test can look at the loading
            // state and then call answerMenu().
            if (hold) return std::nullopt;
            return jsonResponse(menuReply(queryValue(request.url, "menu_id")));
        }
        const auto it = fixed.find(path);
        // Paths missing from the table stay pending too; that is how "/neworder/index" waits for
        // answerOrder().
        if (it == fixed.end()) return std::nullopt;
        return jsonResponse(it->second);
    });
}

// The reply follows the menu id in the request's own address, so loads may be answered in a
// different order than they were made. The index must be within requests().
void PropsScreenTest::answerMenu(size_t index) {
    loader().respond(index, jsonResponse(menuReply(queryValue(loader().requests()[index].url, "menu_id"))));
}

void PropsScreenTest::answerMenu(size_t index, const base::Value& data) {
    loader().respond(index, jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", data}}));
}

std::vector<std::string> PropsScreenTest::menuLoads() {
    std::vector<std::string> ids;
    for (const net::Request& request : requestsTo("/newmenu/index")) ids.push_back(queryValue(request.url, "menu_id"));
    return ids;
}

// Positions count requests of every kind: with a boot report at 0 and a menu load at 1, the result
// is {1}. Entry n here belongs to entry n of menuLoads().
std::vector<size_t> PropsScreenTest::menuLoadIndices() {
    std::vector<size_t> found;
    const auto& all = loader().requests();
    for (size_t i = 0; i < all.size(); ++i) {
        if (pathOf(all[i].url, kGameServiceUrl) == "/newmenu/index") found.push_back(i);
    }
    return found;
}

std::vector<size_t> PropsScreenTest::orderIndices() {
    std::vector<size_t> found;
    const auto& all = loader().requests();
    for (size_t i = 0; i < all.size(); ++i) {
        if (pathOf(all[i].url, kGameServiceUrl) == "/neworder/index") found.push_back(i);
    }
    return found;
}

void PropsScreenTest::answerOrder(size_t index, const base::Value& reply) {
    loader().respond(index, jsonResponse(reply));
}

// The order matters because open() takes a position, not an id: type "1" at index 2 lands on menu
// "3". An unknown type gives an empty list.
std::vector<VZJHMenuItem> PropsScreenTest::menusOf(const std::string& type) {
    std::vector<const char*> ids;
    if (type == "1") ids = {"9", "19", "3", "4", "6", "8", "10"};
    if (type == "2") ids = {"11", "12", "13", "14", "15"};
    if (type == "3") ids = {"2", "7", "5", "18", "20"};
    std::vector<VZJHMenuItem> menus;
    for (const char* id : ids) {
        VZJHMenuItem item;
        item.ID = id;
        item.menu_id = id;
        item.menu_name = std::string("菜单") + id;
        menus.push_back(item);
    }
    return menus;
}

std::shared_ptr<PropsMenuScreen> PropsScreenTest::open(const std::string& type, bool landscape, size_t index,
                                                       size_t subIndex) {
    auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(PropsScreenContainer::make(type, landscape));
    // Role, menus and close block are set before showWithIndex(), so the screen has them when it
    // first binds. The blocks hold this fixture's address and must not run after it is gone.
    screen->setUserInfo(role());
    if (type == "2") {
        screen->setMenuHallInfo(menusOf(type));
    } else {
        screen->setMenuGiftsInfo(menusOf(type));
    }
    // As the entry sets them: the gift and discount screens' blocks take the close code.
    if (type != "2") {
        screen->setPropsCloseBlock([this](int code) { closeCodes_.push_back(code); });
    } else {
        screen->setCloseBlock([this] { closeCodes_.push_back(-1); });
    }
    screen->showWithIndex(index, subIndex);
    return screen;
}

// The cast that succeeds tells which menu the screen uses, a table or a collection strip. With
// neither, the tap does nothing.
void PropsScreenTest::tapMenu(PropsMenuScreen& screen, long row) {
    if (auto table = dynamic_cast<ui::TableViewController*>(&screen.menu())) {
        table->didSelectRowAtIndexPath(*table->tableView(), ui::IndexPath::forRow(row));
    } else if (auto strip = dynamic_cast<ui::CollectionViewController*>(&screen.menu())) {
        strip->didSelectItemAtIndexPath(*strip->collectionView(), ui::IndexPath::forItem(row));
    }
}

std::string PropsScreenTest::shownMenu(const PropsMenuScreen& screen) {
    // Menu "3" at sub index 1 reads "3/1", so one comparison checks both.
    return screen.pane().eventID() + "/" + std::to_string(screen.pane().indexRow());
}

// The countdown object is shared by the whole process, so keys started elsewhere in it show up
// here as well.
std::vector<std::string> PropsScreenTest::timerKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, timer] : VZJHCountdown::shareInstance().timerDictionary()) keys.push_back(key);
    return keys;
}

}  // namespace testsupport
