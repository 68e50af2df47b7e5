#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVInputViewDelegate.h"
#include "channel/accountcentre/JVPingCommit.h"
#include "channel/accountcentre/JVRefreshViewController.h"

class JVInputView;
class JVPingModel;
class JVPingTwoHead;

// One review in full as the table's header, its replies paged below it (no
// pull-to-refresh) and the comment bar that posts a reply to it. The review is the
// list's own record, so a like given here shows in the list. Created with new;
// main queue.
class JVPingTwoVC : public JVRefreshViewController, public JVInputViewDelegate {
public:
    static constexpr char kTitle[] = "评论";

    void setHeadModel(const std::shared_ptr<JVPingModel>& model) { headModel = model; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The container sizes the view after it loads: laid out again then, while the
    // bar is idle (an edited bar rides the keyboard on its own).
    void viewWillLayoutSubviews() override;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    // Takes the bar's text, clears the bar and posts the text as a reply; not while a
    // post is under way.
    void inputViewDidClickSendButton(JVInputView& bar) override;
    // Posts text as a reply to the review and shows the server's message (one post at
    // a time).
    void doCommitWithText(const std::string& text);

    // Made on first use: as wide as the view, as high as the record's header height.
    const std::shared_ptr<JVPingTwoHead>& headView();
    const std::shared_ptr<JVInputView>& inputView();

    std::shared_ptr<JVPingModel> headModel;
    // The records of the replies, one per row of dataSource.
    std::vector<std::shared_ptr<JVPingModel>> records;

protected:
    void removeAllRows() override;
    void appendRows(const base::Value& rows) override;

private:
    void layoutScreen();

    std::shared_ptr<JVPingTwoHead> headView_;
    std::shared_ptr<JVInputView> inputView_;
    JVPingCommit commit_;
};
