#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/Response.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/PropsPageRegistry.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace testsupport {

// PropsWidgetTest with a mall content pane on the key window whose registry holds
// the mall pages, as the mall container shows them (a gift pane holding the
// mini-game pages when kind_ is set to Gifts before open()): bind() maps a menu's
// data to its page model (as a menu load does) and binds the pane, whose row is
// then the menu's page. The pane's events are recorded; requests wait for the test.
class MallPageTest : public PropsWidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The pane of the orientation (portrait turns the phone first), bound to the
    // menu with data (the devserver's sample when none is given); the page on it.
    template <typename Page>
    std::shared_ptr<Page> open(const std::string& menuId, bool landscape, const base::Value& data = {}) {
        makePane(landscape);
        bind(menuId, data);
        return page<Page>();
    }
    // Binds the pane again with fresh data of the menu (a reload).
    void bind(const std::string& menuId, const base::Value& data = {});
    // The player logs out: the entry counts the logout and the pane leaves the window
    // with its screen. The page stays, as it does while anything still holds it.
    void logOut();
    template <typename Page>
    std::shared_ptr<Page> page() const {
        return std::dynamic_pointer_cast<Page>(pane_->tableView()->cellForRowAtIndexPath({0, 0}));
    }
    // Answers the oldest pending request whose path is path with the JSON reply;
    // false when none waits.
    bool answer(const std::string& path, const base::Value& reply);
    // Fails the oldest pending request whose path is path with the error code (a
    // UrlError); false when none waits.
    bool fail(const std::string& path, int errorCode);
    // The ways a request the player asked for fails, each with the message the page
    // then shows: lost in transport (the client's text), refused with a msg (the
    // msg), answered with something that is no reply object ("服务器错误").
    enum class Failing { InTransport, Refused, NoReplyObject };
    struct FailingWay {
        const char* name;
        Failing how;
        const char* message;
    };
    static const std::vector<FailingWay>& failingWays();
    // Ends the oldest pending request whose path is path that way; false when none
    // waits.
    bool failAs(const std::string& path, Failing how);
    // The player's tap that sends a request to path, checked for every failing way:
    // a second tap before the answer sends nothing, the failure shows its message,
    // the page asks to reload menuId (the server may have acted) and is usable
    // again: the next tap sends. tap runs the page's action as a tap that reaches
    // it does.
    void expectOneRequestPerTapAndFailuresSaySo(const std::string& path, const std::string& menuId,
                                                const std::function<void()>& tap);
    // The player's action that sends a request to path, answered after a logout each
    // way (accepted with the reply accepted, last, and failing each way): the answer
    // belongs to a role that has gone, so nothing shows (no text, no pop-up), nothing
    // more is asked of the server and the page raises no event. act opens the page
    // afresh, as the next login's screen does (the page that sent went with its
    // screen at the logout, its busy button with it), and runs the action as a tap
    // that reaches it does.
    void expectNothingAfterALogout(const std::string& path, const base::Value& accepted,
                                   const std::function<void()>& act);
    // Answers the oldest pending request whose address holds path with the
    // response (an image's bytes, a page); false when none waits.
    bool respond(const std::string& path, const net::Response& response);
    // How many requests went to an address holding the path so far.
    size_t sent(const std::string& path);
    // A reply of code 200 with data.list of n prizes, the amounts given.
    static base::Value prizeReply(const std::vector<int64_t>& amounts);
    // The events the pane passed on: code, and the datum as text ("" when it is
    // not a text).
    std::vector<std::pair<long, std::string>> events_;
    std::vector<std::any> data_;

    PropsPageRegistry registry_;
    PropsContentPane::Kind kind_ = PropsContentPane::Kind::Mall;
    std::shared_ptr<PropsContentPane> pane_;

private:
    void makePane(bool landscape);
};

}  // namespace testsupport
