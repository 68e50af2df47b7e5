/*
 * Lists the player's sub-accounts and lets them be added and renamed. loadData fills dataSource,
 * which the table callbacks read. Both edits start in showNameAlert, go out as a request and end
 * in another loadData, so the rows come from the server's list and are not patched by hand.
 * Requests hold the screen weakly and do nothing once it is gone. listGeneration_ lets only the
 * newest list request change the rows.
 */
#include "channel/accountcentre/JVSuSubNameVC.h"

#include "channel/accountcentre/JVSuAccountNibs.h"
#include "channel/accountcentre/JVSuSuNameCell.h"
#include "channel/base/ChannelError.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVImage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

constexpr char kServerError[] = "服务器错误";

// Counts UTF-16 units, not visible characters: a common Chinese character is 1, most emoji are 2
// or more. Spaces count as text, so a name of one space passes.
bool validName(const std::string& name) {
    const size_t length = base::utf16Length(name);
    return length >= 1 && length <= JVSuSubNameVC::kMaxNameLength;
}

// The cast is unchecked, so the pointer passed in must come from a screen of this class. Gives
// null once the screen is gone.
std::shared_ptr<JVSuSubNameVC> lockScreen(const std::weak_ptr<ui::ViewController>& weak) {
    return std::static_pointer_cast<JVSuSubNameVC>(weak.lock());
}

}  // namespace

void JVSuSubNameVC::loadView() {
    JVBaseVC::loadView();
    // _initUI uses iconView, nameL and tableView without testing them, so they must exist by the
    // time loadView ends.
    JVSuAccountNibs::JVSuSubNameVC(*this);
}

void JVSuSubNameVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    _initUI();
}

void JVSuSubNameVC::_initUI() {
    setTitle(kTitle);
    auto placeholder = JVImage::sdkImageNamed("jv_noPic.png");
    // An empty or malformed address shows the placeholder alone and starts no image request.
    if (ChannelStrings::isURL(iconUrl)) iconView->setImageURL(iconUrl, placeholder);
    else iconView->setImage(placeholder);
    nameL->setText(ShareVale::sharedInstance().userName().value_or(""));
    // Registered before loadData, since rows are dequeued under this identifier. The row is loaded
    // from its nib because one made by the constructor alone has null labels, which setModel would
    // dereference.
    tableView->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVSuSuNameCell>(JVSuSuNameCell::kReuseIdentifier);
        },
        JVSuSuNameCell::kReuseIdentifier);
    loadData();
}

void JVSuSubNameVC::viewWillLayoutSubviews() {
    JVBaseVC::viewWillLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    headerView->setFrame({15, 12, bounds.width() - 30, headerView->height()});
    buttonsView->setFrame({0, bounds.height() - buttonsView->height(), bounds.width(), buttonsView->height()});
    const double top = headerView->bottom() + 10;
    // The table takes what the header and the buttons leave, so both are placed first. In a view
    // 600 tall with a header of 80 and buttons of 100, top is 102 and the table is 500 - 102 = 398
    // tall; too little room gives 0.
    tableView->setFrame({0, top, bounds.width(), std::max(0.0, buttonsView->y() - top)});
}

void JVSuSubNameVC::toast(const std::optional<std::string>& message) { HVJMessage::showMessage(message, view()); }

void JVSuSubNameVC::loadData() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.chanelid(), "cpsId");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    // Each call makes the earlier ones stale. If requests 1 and 2 are both out, the counter stands
    // at 2 and the answer to 1 is dropped, whichever comes first, so an old list cannot replace a
    // newer one.
    const uint64_t generation = ++listGeneration_;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto latest = [weak, generation]() -> std::shared_ptr<JVSuSubNameVC> {
        auto self = lockScreen(weak);
        return self && self->listGeneration_ == generation ? self : nullptr;
    };
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeMyxiaohao, params,
        [latest](const std::optional<base::Value>& reply) {
            auto self = latest();
            // A refused list changes nothing and shows no toast; the rows stay as they were.
            if (!self || !ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) return;
            // The models are new, so rows that were unfolded come back collapsed. A reply with no
            // array under "c" empties the list.
            self->dataSource = JVSuSubNameModel::modelsWithArray(ReplyEnvelope::field(reply, "c"));
            self->tableView->reloadData();
        },
        [latest](const ChannelError&) {
            if (auto self = latest()) self->toast(std::string(kServerError));
        });
}

void JVSuSubNameVC::addSubNameWithName(const std::string& name) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "z");
    RequestFields::setObjectForOPField(params, state.gameID(), "c");
    RequestFields::setObjectForOPField(params, state.chanelid(), "e");
    RequestFields::setObjectForOPField(params, state.appID(), "f");
    params["x"] = name;
    // The overlay covers the view until an answer comes, so both handlers below have to take it
    // away.
    ui::ProgressOverlay::showAddedTo(view(), true);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kLoginxiaoAddxiaohao, params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            // This reply is judged by kCodeStatus and carries its text under "msg", whereas the
            // list and the rename go by kAccountStatus.
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                self->loadData();
            } else if (const auto message = ReplyEnvelope::message(reply, "msg")) {
                // The server's text completes the sentence: a message "已存在" is shown as "小号已存在".
                self->toast(base::format("小号%@", *message));
            } else {
                self->toast(std::string(kServerError));
            }
        },
        [weak](const ChannelError&) {
            auto self = lockScreen(weak);
            if (!self) return;
            ui::ProgressOverlay::hideForView(self->view(), true);
            self->writeLost();
        });
}

void JVSuSubNameVC::doEditSubNameWithModel(const std::shared_ptr<JVSuSubNameModel>& model,
                                           const std::string& nickname) {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    RequestFields::setObjectForOPField(params, state.userName(), "username");
    RequestFields::setObjectForOPField(params, state.gameID(), "gid");
    RequestFields::setObjectForOPField(params, state.appID(), "appid");
    // The account name tells the server which sub-account is renamed, as the nickname is the very
    // thing that changes. A null model sends an empty text.
    params["xiaohao"] = model ? model->username : std::string();
    params["nickname"] = nickname;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kSdkhomeEditxiaohao, params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = lockScreen(weak);
            if (!self) return;
            // The model keeps its old nickname; the new one appears with the fresh list.
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) self->loadData();
            else self->toast(ReplyEnvelope::refusalText(reply, "b"));
        },
        [weak](const ChannelError&) {
            if (auto self = lockScreen(weak)) self->writeLost();
        });
}

// A request that failed on the way may still have been carried out by the server, so the list is
// fetched again to show what it now holds. If that fails too, loadData shows its own toast.
void JVSuSubNameVC::writeLost() {
    toast(std::string(kServerError));
    loadData();
}

// Asks for a name and calls done only with one that passes validName, and only while the screen
// still exists; done can therefore use the screen it is given without a test.
void JVSuSubNameVC::showNameAlert(const std::string& title,
                                  std::function<void(JVSuSubNameVC&, const std::string&)> done) {
    auto alert = ui::AlertController::alertControllerWithTitle(title, std::nullopt);
    // The field has to be added before the confirm action is made, because that action's handler
    // captures textFields().front().
    alert->addTextField([](ui::TextField& field) { field.setPlaceholder("名称不能超过8个字符"); });
    alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertAction::Style::Destructive, nullptr));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The handler keeps the field, which outlives the dismissal; holding the alert
    // instead would keep an unanswered alert alive through its own action.
    alert->addAction(ui::AlertAction::actionWithTitle(
        "确认", ui::AlertAction::Style::Default,
        [weak, field = alert->textFields().front(), done = std::move(done)](ui::AlertAction&) {
            auto self = lockScreen(weak);
            if (!self) return;
            self->view()->endEditing(true);
            const std::string name = field->text();
            // A bad name sends nothing and gets only the toast; the player has to open the alert
            // again.
            if (validName(name)) done(*self, name);
            else self->toast(std::string(kBadName));
        }));
    presentViewController(alert, true);
}

void JVSuSubNameVC::addSubName() {
    showNameAlert("添加新小号", [](JVSuSubNameVC& self, const std::string& name) { self.addSubNameWithName(name); });
}

void JVSuSubNameVC::showEditSubnameAlterWithModel(const std::shared_ptr<JVSuSubNameModel>& model) {
    // The handler shares ownership of the model, so a list that arrives while the alert is open
    // can replace dataSource without taking the chosen sub-account away.
    showNameAlert("修改小号昵称", [model](JVSuSubNameVC& self, const std::string& name) {
        self.doEditSubNameWithModel(model, name);
    });
}

void JVSuSubNameVC::doLogout() {
    if (logoutBlock) logoutBlock();
}

long JVSuSubNameVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVSuSubNameVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                       const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVSuSuNameCell>(
        table.dequeueReusableCell(JVSuSuNameCell::kReuseIdentifier, indexPath));
    cell->setModel(dataSource[static_cast<size_t>(indexPath.row)]);
    // Set anew for each use, as a reused cell still holds the path of its former row and hands it
    // to doRefreshBlock.
    cell->indexPath = indexPath;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The screen is held weakly: it owns the table, the table its cells and the cells this block,
    // so a strong reference would close a cycle and keep them all alive.
    cell->doRefreshBlock = [weak](const ui::IndexPath& path) {
        auto self = lockScreen(weak);
        if (!self) return;
        // The reload asks for the row's height and cell again, and both follow the isShow that
        // doBtnClick has just stored.
        ui::View::performWithoutAnimation(
            [&] { self->tableView->reloadRowsAtIndexPaths({path}, ui::TableView::RowAnimation::None); });
    };
    return cell;
}

// The height is taken from the model because a table may ask for it before the row has a cell. A
// row past the end of the list counts as collapsed.
double JVSuSubNameVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    const bool shown = row < dataSource.size() && dataSource[row]->isShow;
    return shown ? JVSuSuNameCell::kExpandedHeight : JVSuSuNameCell::kCollapsedHeight;
}

void JVSuSubNameVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // A tap on a row that the list no longer has is ignored.
    if (row < dataSource.size()) showEditSubnameAlterWithModel(dataSource[row]);
}
