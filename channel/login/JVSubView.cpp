/*
 * Fetches the sub-accounts of the logged-in account, keeps them in dataSource and feeds the table
 * from there. A fetched list and the answer to a successful add both replace the rows through
 * reload. A tapped row goes to checkLoginDataWithModel, which reports the choice to the server and
 * then either runs loginBlock or shows an alert that ends in doLogout. The request handlers hold
 * the picker weakly, so an answer that comes after it is gone is dropped. Alerts are presented by
 * myVC, which must be set for addSub and the refusal alert to appear.
 */
#include "channel/login/JVSubView.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVImage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVSubViewCell.h"
#include "platform/base/Device.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr char kPlaceholderIcon[] = "jv_noPic.png";

// The fields every sub-account request carries.
base::Value accountParams() {
    ShareVale& state = ShareVale::sharedInstance();
    base::Value params = base::Value::object();
    const std::pair<const char*, std::optional<std::string>> fields[] = {
        {"z", state.userName()}, {"c", state.gameID()}, {"e", state.chanelid()}, {"f", state.appID()}};
    // A value that ShareVale does not have leaves its key out of the request instead of sending an
    // empty text.
    for (const auto& [key, value] : fields) {
        if (value) params[key] = *value;
    }
    return params;
}

// A request of the picker lost in transport: the overlay goes and "服务器错误" shows
// over the picker, so that an empty list or an add that did nothing is explained.
std::function<void(const ChannelError&)> pickerRequestFailed(const std::weak_ptr<ui::View>& weak) {
    return [weak](const ChannelError&) {
        auto picker = weak.lock();
        if (!picker) return;
        // loadData shares this handler without showing an overlay of its own; the hide is there
        // for the add and the choice.
        ui::ProgressOverlay::hideForView(picker, true);
        HVJMessage::showMessage(std::string(ReplyEnvelope::kServerError), picker);
    };
}

}  // namespace

// shared_from_this yields the base view type, hence the cast. It needs a shared_ptr that already
// owns the picker, so this cannot be used in a constructor.
std::shared_ptr<JVSubView> JVSubView::self() { return std::static_pointer_cast<JVSubView>(shared_from_this()); }

void JVSubView::reload(std::vector<JVSubViewModel> rows) {
    // The rows must be in place before reloadData, because the table then asks for the row count
    // and cells, and both are read from dataSource.
    dataSource = std::move(rows);
    tableView->reloadData();
}

void JVSubView::loadData() {
    nameL->setText(ShareVale::sharedInstance().userName().value_or(""));
    base::Value params = accountParams();
    params["t"] = "ios";
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kLoginxiaoXiaohao, params,
        [weak](const std::optional<base::Value>& reply) {
            auto picker = std::static_pointer_cast<JVSubView>(weak.lock());
            if (!picker) return;
            std::vector<JVSubViewModel> rows = JVSubViewModel::modelsWithArray(ReplyEnvelope::field(reply, "data"));
            // No status is checked: a missing reply, a \"data\" that is no array and an account
            // without sub-accounts all end here. reload is not called, so rows already listed
            // stay.
            if (rows.empty()) {
                picker->iconView->setImage(JVImage::sdkImageNamed(kPlaceholderIcon));
                HVJMessage::showMessage(ReplyEnvelope::refusalText(reply, "msg"), picker);
                return;
            }
            picker->iconView->setImageURL(ReplyEnvelope::text(reply, "headimage").value_or(""),
                                          JVImage::sdkImageNamed(kPlaceholderIcon));
            picker->reload(std::move(rows));
        },
        pickerRequestFailed(weak));
}

void JVSubView::addSub() {
    auto presenter = myVC.lock();
    if (!presenter) return;
    auto alert = ui::AlertController::alertControllerWithTitle(std::string("添加新小号"), std::nullopt);
    alert->addTextField([](ui::TextField& field) { field.setPlaceholder("名称不能超过8个字符"); });
    // The alert keeps its actions and the confirm action keeps this lambda, so a strong pointer to
    // the alert would form a cycle and it would never be freed.
    std::weak_ptr<ui::AlertController> weakAlert = alert;
    std::weak_ptr<ui::View> weak = weak_from_this();
    alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertAction::Style::Cancel));
    alert->addAction(
        ui::AlertAction::actionWithTitle("确认", ui::AlertAction::Style::Default, [weak, weakAlert](ui::AlertAction&) {
            auto picker = std::static_pointer_cast<JVSubView>(weak.lock());
            auto shown = weakAlert.lock();
            // front() on an empty list is undefined behaviour, so the text fields are tested along
            // with the two pointers.
            if (!picker || !shown || shown->textFields().empty()) return;
            picker->endEditing(true);
            picker->addSubNameWithName(shown->textFields().front()->text());
        }));
    presenter->presentViewController(alert, true);
}

void JVSubView::addSubNameWithName(const std::string& name) {
    // The limit counts UTF-16 units, not visible characters. An emoji outside the basic plane
    // takes two, so four of them just fit the limit of 8 and a fifth makes 10 and is refused.
    const size_t length = base::utf16Length(name);
    if (length < 1 || length > kMaxNameLength) {
        HVJMessage::showMessage(std::string("请输入有效字符"), self());
        return;
    }
    // The overlay goes up only after the name has passed; from here on both the reply and the
    // failure handler must take it down.
    ui::ProgressOverlay::showAddedTo(self(), true);
    base::Value params = accountParams();
    params["x"] = name;
    params["t"] = "ios";
    std::weak_ptr<ui::View> weak = weak_from_this();
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kLoginxiaoAddxiaohao, params,
        [weak](const std::optional<base::Value>& reply) {
            auto picker = std::static_pointer_cast<JVSubView>(weak.lock());
            if (!picker) return;
            ui::ProgressOverlay::hideForView(picker, true);
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                // The reply's rows replace the whole list and are not appended to it. Adding does
                // not choose: the new sub-account still has to be tapped.
                picker->reload(JVSubViewModel::modelsWithArray(ReplyEnvelope::field(reply, "data")));
            } else {
                // Over the picker: the top window is the game's, beneath the login window.
                HVJMessage::showMessage(ReplyEnvelope::refusalText(reply, "msg"), picker);
            }
        },
        pickerRequestFailed(weak));
}

void JVSubView::checkLoginDataWithModel(const JVSubViewModel& model) {
    ShareVale& state = ShareVale::sharedInstance();
    // Stored before the request goes out, so the nickname is already in ShareVale when loginBlock
    // runs.
    state.setXiaohao_nickName(model.nickname);
    ui::ProgressOverlay::showAddedTo(self(), true);
    base::Value params = base::Value::object();
    // The keys differ from those of accountParams, so the table is built here, with the same rule
    // for absent values. \"username\" is the main account, while \"xh\" carries the username of
    // the chosen sub-account.
    const std::pair<const char*, std::optional<std::string>> fields[] = {
        {"username", state.userName()},
        {"cpsId", state.chanelid()},
        {"gid", state.gameID()},
        {"xh", model.username},
        {"login_device", state.phoneType()},
        {"version", std::string(ChannelPaths::kProtocolVersion)},
        // The advertising identifier as the device gives it now (all zeros while
        // tracking is off), not the stored device id.
        {"imeil", base::Device::current().advertisingId}};
    for (const auto& [key, value] : fields) {
        if (value) params[key] = *value;
    }
    // The handler below copies model. The parameter refers to an element of dataSource, and a
    // reload before the answer arrives would leave a reference dangling.
    std::weak_ptr<ui::View> weak = weak_from_this();
    HVJDizNetTool::sharedTool().PostWithURLString(
        ChannelPaths::kIndexAdddllog, params,
        [weak, model](const std::optional<base::Value>& reply) {
            auto picker = std::static_pointer_cast<JVSubView>(weak.lock());
            if (!picker) return;
            ui::ProgressOverlay::hideForView(picker, true);
            if (ReplyEnvelope::status(reply, ReplyEnvelope::kAccountStatus) > 0) {
                // Calling an empty std::function throws, hence the test. The picker does not take
                // itself off the screen here, unlike on the refusal path.
                if (picker->loginBlock) picker->loginBlock(model);
            } else {
                picker->showAlterWithTitle(ReplyEnvelope::refusalText(reply, "b"));
            }
        },
        pickerRequestFailed(weak));
}

void JVSubView::showAlterWithTitle(const std::optional<std::string>& message) {
    auto presenter = myVC.lock();
    // doLogout is reached only through the alert's button, so without a presenter the picker stays
    // as it is.
    if (!presenter) return;
    auto alert = ui::AlertController::alertControllerWithTitle(std::string("提示"), message);
    std::weak_ptr<ui::View> weak = weak_from_this();
    alert->addAction(
        ui::AlertAction::actionWithTitle("确定", ui::AlertAction::Style::Default, [weak](ui::AlertAction&) {
            if (auto picker = std::static_pointer_cast<JVSubView>(weak.lock())) picker->doLogout();
        }));
    presenter->presentViewController(alert, true);
}

void JVSubView::doLogout() {
    // The list is emptied before the view leaves, so a picker shown again does not start with the
    // previous rows.
    reload({});
    removeFromSuperview();
}

long JVSubView::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVSubView::cellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
    // The cast is unchecked: the table must supply a JVSubViewCell for this identifier.
    auto cell =
        std::static_pointer_cast<JVSubViewCell>(table.dequeueReusableCell(JVSubViewCell::kReuseIdentifier, indexPath));
    const JVSubViewModel& model = dataSource.at(static_cast<size_t>(indexPath.row));
    // Cells are reused, so both labels are set for each row; otherwise the last-login mark of an
    // earlier row could show on this one.
    cell->nameL->setText(model.nickname.value_or(""));
    cell->lastL->setHidden(!model.lasttime);
    return cell;
}

void JVSubView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // A tap on a row that is no longer in the list does nothing. A negative row would turn into a
    // huge size_t and fail the same test.
    if (static_cast<size_t>(indexPath.row) < dataSource.size()) checkLoginDataWithModel(dataSource[indexPath.row]);
}
