#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVUserMsgModel.h"

// "消息中心": the messages the channel server keeps for the account, paged ("Mynews/
// listnews" over the plain transport; rows under "c", the counters "nowpage" and
// "allnum" at the top level). Opening a message shows its page in the web page
// screen and, while it is unread, marks it read ("Mynews/news"); each message
// marked read runs refreshBlock once. Storyboard "JVSuTabBarVC", identifier
// "JVUserMsgVC". Main queue.
class JVUserMsgVC : public JVRefreshViewController {
public:
    static constexpr char kTitle[] = "消息中心";
    static constexpr double kRowHeight = 82;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    // Marks model's message read; a reply with "a" 1 clears its dot and runs
    // refreshBlock, any other outcome leaves it unread.
    void readNewsWithModel(const std::shared_ptr<JVUserMsgModel>& model, const ui::IndexPath& indexPath);

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // Opens the message's page, and marks it read while it is unread.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The list's reply: accepted when "a" is 1; rows "c", counters "nowpage" and
    // "allnum".
    static PageReply readMessagePage(const base::Value& reply);

    std::vector<std::shared_ptr<JVUserMsgModel>> messages;
    std::function<void()> refreshBlock;

protected:
    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    PageRequest listRequest() const;
};
