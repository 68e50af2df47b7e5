/*
 * Shows the account's messages as a paged list and marks a message read once it is opened. Both
 * refresh directions hand the request from listRequest to the paging base, with readMessagePage as
 * its reader; removeAllRows and appendRows are the overrides that change the messages. Selecting a
 * row pushes the web page and, for an unread message, posts its id. The answer changes the shared
 * model first, then the row, and then runs refreshBlock.
 */
#include "channel/accountcentre/JVUserMsgVC.h"

#include "channel/accountcentre/JVUserMsgCell.h"
#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

namespace {

// A missing or null counter gives no value, which keeps it apart from a counter that really is 0.
std::optional<int64_t> integerAt(const base::Value& reply, const char* key) {
    const base::Value* value = base::find(reply, key);
    if (!value || value->is_null()) return std::nullopt;
    return base::integerValue(*value);
}

}  // namespace

JVRefreshViewController::PageReply JVUserMsgVC::readMessagePage(const base::Value& reply) {
    PageReply read;
    // The envelope helpers take an optional reply, the form the net tool delivers, so the plain
    // value is copied into one.
    const std::optional<base::Value> wrapped = reply;
    read.accepted = ReplyEnvelope::succeeded(wrapped, ReplyEnvelope::kAccountStatus);
    read.message = ReplyEnvelope::text(wrapped, "b");
    // A refused reply carries only its message; rows and counters keep their defaults.
    if (!read.accepted) return read;
    // An accepted reply without an array under "c" stays accepted and leaves the rows at their
    // default.
    if (const base::Value* rows = base::find(reply, "c"); rows && rows->is_array()) read.rows = *rows;
    read.nowPage = integerAt(reply, "nowpage");
    read.totalPage = integerAt(reply, "allnum");
    return read;
}

void JVUserMsgVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    navTitleL->setText(kTitle);
    navTitleL->sizeToFit();
    navigationItem()->setTitleView(navTitleL);  // placed again at its new size
    const auto& table = tableView();
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            // The cell must come from the nib: its constructor sets no outlets, and setModel and
            // layoutSubviews use them without a test.
            return ui::SceneFactory::load<JVUserMsgCell>(JVUserMsgCell::kReuseIdentifier);
        },
        JVUserMsgCell::kReuseIdentifier);
    table->setRowHeight(kRowHeight);
    // Asks for the first page only after the cell class and row height are set, so the table is
    // ready when rows arrive.
    tableViewDidTriggerHeaderRefresh();
}

void JVUserMsgVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    // The content view already starts below the navigation bar: the list fills it.
    tableView()->setFrame(view()->bounds());
}

// Built anew for each page, so the user name and channel are those of the moment of asking.
JVRefreshViewController::PageRequest JVUserMsgVC::listRequest() const {
    ShareVale& state = ShareVale::sharedInstance();
    PageRequest request;
    request.path = ChannelPaths::kMynewsListnews;
    request.transport = ChannelPaths::Transport::Plain;
    RequestFields::setObjectForOPField(request.fields, state.userName(), "username");
    RequestFields::setObjectForOPField(request.fields, state.chanelid(), "channel");
    request.reader = readMessagePage;
    return request;
}

void JVUserMsgVC::tableViewDidTriggerHeaderRefresh() { requestFirstPage(listRequest()); }

void JVUserMsgVC::tableViewDidTriggerFooterRefresh() { requestNextPage(listRequest()); }

void JVUserMsgVC::removeAllRows() { messages.clear(); }

void JVUserMsgVC::appendRows(const base::Value& rows) {
    // New rows go behind those already held, so a further page leaves the earlier rows at their
    // index.
    for (auto& model : JVUserMsgModel::modelsWithArray(&rows)) messages.push_back(std::move(model));
}

long JVUserMsgVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(messages.size()); }

std::shared_ptr<ui::TableViewCell> JVUserMsgVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<JVUserMsgCell>(table.dequeueReusableCell(JVUserMsgCell::kReuseIdentifier, indexPath));
    cell->setModel(messages[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void JVUserMsgVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    if (row >= messages.size()) return;
    // A pointer of its own keeps the model alive even if a refresh empties the list in the
    // meantime.
    const std::shared_ptr<JVUserMsgModel> model = messages[row];
    auto navigation = navigationController();
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>("JVSuTabBarVC", "JVSuWebVC");
    if (navigation && page) {
        page->name = model->title;
        // A message's page comes from the server: only a web address is loaded.
        page->url = JVExternalURL::isWebPage(model->url) ? model->url : std::string();
        page->isShowSuperVc = true;
        navigation->pushViewController(page, true);
    }
    // This stands outside the block above, so the message is marked read even when no page could
    // be pushed.
    if (!model->isRead()) readNewsWithModel(model, indexPath);
}

void JVUserMsgVC::readNewsWithModel(const std::shared_ptr<JVUserMsgModel>& model, const ui::IndexPath& indexPath) {
    if (!model) return;
    base::Value params = base::Value::object();
    params["id"] = model->msgId;
    RequestFields::setObjectForOPField(params, ShareVale::sharedInstance().userName(), "username");
    // The request may outlast the screen, so the screen is held weakly; the model is held
    // strongly, as the answer must still reach that very message.
    std::weak_ptr<JVUserMsgVC> weak = std::static_pointer_cast<JVUserMsgVC>(shared_from_this());
    HVJDizNetTool::sharedTool().PostWithURLString(
        ChannelPaths::kMynewsNews, params,
        [weak, model, indexPath](const std::optional<base::Value>& reply) {
            auto self = weak.lock();
            // A message read twice before the first answer came counts once.
            if (!self || model->isRead() || !ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) return;
            // Set before the reload because the cell asks isRead again when it is filled; this
            // also makes a second answer for the same message stop at the test above.
            model->status = "1";
            const size_t row = static_cast<size_t>(indexPath.row);
            // The list may have changed while the request ran. If row 3 was tapped and a refresh
            // then built new models, messages[3] is a different object and is not reloaded;
            // refreshBlock still runs.
            if (row < self->messages.size() && self->messages[row] == model)
                self->tableView()->reloadRowsAtIndexPaths({indexPath}, ui::TableView::RowAnimation::None);
            if (self->refreshBlock) self->refreshBlock();
        },
        [](const ChannelError&) {});
}
