/*
 * Shows one review as the table's header with its replies as rows and a comment bar at the bottom.
 * headModel must be set before the view loads, because the first request, the header and each post
 * read its id or its text. The base class runs the paging and calls back into removeAllRows and
 * appendRows, which keep records and dataSource the same length. Header and bar are built on first
 * use, and layoutScreen places the bar first and gives the table what is left above it.
 */
#include "channel/accountcentre/JVPingTwoVC.h"

#include <algorithm>

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingAPI.h"
#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingTwoCell.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// On a screen with a bottom safe area the bar sits above it. The view starts below
// the navigation bar, so the table starts at its top.
constexpr double kBottomGap = 34;

}  // namespace

void JVPingTwoVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    navTitleL->setText(kTitle);
    navTitleL->sizeToFit();
    // Must come before the rows are asked for, since cellForRowAtIndexPath dequeues by this
    // identifier.
    tableView()->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVPingTwoCell>(JVPingTwoCell::kReuseIdentifier);
        },
        JVPingTwoCell::kReuseIdentifier);
    // Called by hand for the first load, as this screen has no pull-to-refresh.
    tableViewDidTriggerHeaderRefresh();
    view()->addSubview(inputView());
    layoutScreen();
}

void JVPingTwoVC::viewDidAppear(bool animated) {
    JVRefreshViewController::viewDidAppear(animated);
    // At load the view may not be in a window yet, and layoutScreen then leaves no gap at the
    // bottom; by now the safe area can be read.
    layoutScreen();
}

void JVPingTwoVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    if (inputView()->keepsPreModeTextViewWillEdited()) layoutScreen();
}

void JVPingTwoVC::layoutScreen() {
    const ui::Rect bounds = view()->bounds();
    auto window = view()->window();
    const bool safeArea = window && window->safeAreaInsets().bottom > 0;
    const double barHeight = inputView()->heightThatFits();
    const double gap = safeArea ? kBottomGap : 0;
    // In a view 700 high, a 50-point bar with the 34 gap starts at 616, and the table is 616 high.
    inputView()->setFrame({0, bounds.height() - barHeight - gap, bounds.width(), barHeight});
    tableView()->setFrame({0, 0, bounds.width(), std::max(0.0, inputView()->top())});
    tableView()->setTableHeaderView(headView());
}

const std::shared_ptr<JVPingTwoHead>& JVPingTwoVC::headView() {
    if (headView_) return headView_;
    headView_ = ui::SceneFactory::load<JVPingTwoHead>("JVPingTwoHead");
    // The height comes from the record's cache, which measures at the screen's width and not at
    // this view's.
    headView_->setFrame({0, 0, view()->width(), headModel->headH()});
    headView_->setModel(headModel);
    // shared_from_this needs the controller to be held by a shared_ptr already, so this must not
    // be called from its constructor.
    headView_->setMyVC(shared_from_this());
    return headView_;
}

const std::shared_ptr<JVInputView>& JVPingTwoVC::inputView() {
    if (inputView_) return inputView_;
    inputView_ = JVInputView::create();
    inputView_->setDelegate(
        std::static_pointer_cast<JVInputViewDelegate>(std::static_pointer_cast<JVPingTwoVC>(shared_from_this())));
    return inputView_;
}

void JVPingTwoVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(JVPingAPI::replies(headModel->Id)); }

void JVPingTwoVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVPingAPI::replies(headModel->Id)); }

void JVPingTwoVC::removeAllRows() {
    JVRefreshViewController::removeAllRows();
    // Cleared together with dataSource, because row numbers index both.
    records.clear();
}

void JVPingTwoVC::appendRows(const base::Value& rows) {
    for (auto& record : JVPingModel::modelsWithArray(&rows)) {
        records.push_back(std::move(record));
        // An empty placeholder: it only keeps the row count in step, while the cells read records.
        // Entries that are no dictionaries are in neither list.
        dataSource.push_back(base::Value::object());
    }
}

double JVPingTwoVC::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    return JVPingTwoCell::heightFor(*records.at(static_cast<size_t>(indexPath.row)), table.width());
}

std::shared_ptr<ui::TableViewCell> JVPingTwoVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<JVPingTwoCell>(table.dequeueReusableCell(JVPingTwoCell::kReuseIdentifier, indexPath));
    cell->setModel(records.at(static_cast<size_t>(indexPath.row)));
    cell->setMyVC(shared_from_this());
    return cell;
}

// The review's id makes the post a reply to it; the list screen passes none.
void JVPingTwoVC::inputViewDidClickSendButton(JVInputView& bar) { commit_.sendFromBar(bar, headModel->Id, view()); }

void JVPingTwoVC::doCommitWithText(const std::string& text) { commit_.post(text, headModel->Id, view()); }
