/*
 * Shows a panel over the key window with the accounts fetched from the game-service server, and
 * hands the chosen account's token and user id to enterBlock_. Showing it places the panel,
 * connects the table and sends the request; the reply fills listArray_, from which the table draws
 * its rows; a row's button leads to enter, which runs the block and then dismisses the panel. The
 * view must be owned by a shared_ptr before it is shown, because showing and loading call
 * shared_from_this.
 */
#include "core/VZJHEnterGameView.h"

#include "core/CorePanel.h"
#include "core/SVZJHNetworkManager.h"
#include "core/VZJHEnterGameCell.h"
#include "core/VZJHGokDataFormat.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

const ui::Rect kPanelFrame{0, 0, 320, 300};
constexpr char kCellIdentifier[] = "VZJHEnterGameCell";

}  // namespace

// Builds the views only. The table's data source and delegate wait until the panel is shown, since
// shared_from_this cannot be used inside a constructor.
VZJHEnterGameView::VZJHEnterGameView() : ui::View(ui::DesignScale::ofStatusBar(kPanelFrame)) {
    contentView_ = std::make_shared<ui::View>(ui::DesignScale::ofStatusBar(kPanelFrame));
    contentView_->setBackgroundColor(ui::Color::white());
    contentView_->layer().cornerRadius = 10;
    contentView_->setUserInteractionEnabled(true);

    titleLabel_ = std::make_shared<ui::Label>(ui::DesignScale::ofStatusBar({12, 5, 200, 30}));
    titleLabel_->setText(kTitle);
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);

    // Starts where the title ends (5 + 30 = 35) and fills the rest of the panel (35 + 265 = 300).
    tableView_ = std::make_shared<ui::TableView>(ui::DesignScale::ofStatusBar({0, 35, 320, 265}));
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setBounces(false);
    tableView_->setContentInsetAdjustmentBehavior(ui::ScrollView::ContentInsetAdjustmentBehavior::Never);
    tableView_->setEstimatedRowHeight(ui::DesignScale::ofStatusBar(kRowHeight));
    tableView_->registerClass<VZJHEnterGameCell>(kCellIdentifier);

    addSubview(contentView_);
    contentView_->addSubview(titleLabel_);
    contentView_->addSubview(tableView_);
}

void VZJHEnterGameView::showWithPlamId(const std::string& platformId) {
    auto window = ui::Window::keyWindow();
    // Without a window nothing is set or requested, so the caller's enterBlock_ does not run.
    if (!window) {
        base::log("VZJHEnterGameView: no key window to show the sub-account chooser on");
        return;
    }
    // Added before the panel, so that the panel lies above it.
    coverView_ = CorePanel::addCover(*window);
    setFrame(ui::DesignScale::ofStatusBar(kPanelFrame));
    const ui::Rect bounds = window->bounds();
    setCenter({bounds.midX(), bounds.midY()});
    window->addSubview(shared_from_this());

    auto self = std::static_pointer_cast<VZJHEnterGameView>(shared_from_this());
    // Weak, because the view owns the table: strong references back would keep both alive for
    // good.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    // Must come before reloadDatas, which sends it as plat_id.
    platform_id_ = platformId;
    reloadDatas();
}

void VZJHEnterGameView::reloadDatas() {
    const base::Value params = {{"game_id", VZJHGokDataFormat::VZJHGetGameID()}, {"plat_id", platform_id_}};
    // The request does not keep the chooser alive; a reply that comes after it is gone is dropped.
    auto weak = std::weak_ptr<View>(shared_from_this());
    SVZJHNetworkManager::getWithURL(
        SVZJHNetworkManager::gameServiceURL(kListPath), params,
        [weak](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<VZJHEnterGameView>(weak.lock());
            if (!self || !reply || base::describeKey(*reply, "code") != "200") return;
            const base::Value* data = base::find(*reply, "data");
            // A missing, malformed or empty list leaves the rows as they are.
            if (!data || !data->is_array() || data->empty()) return;
            std::vector<VZJHEnterModel> list;
            for (const base::Value& entry : *data) list.push_back(VZJHEnterModel::fromJson(entry));
            // The list is built aside and replaced whole, before reloadData makes the table ask
            // for its rows again.
            self->listArray_ = std::move(list);
            self->tableView_->reloadData();
        },
        // The chooser keeps its list; the player has no other way in, so it stays.
        nullptr);
}

// The cover and the panel go together; the weak reference lets a waiting removal outlive the
// panel.
void VZJHEnterGameView::dissmiss() { CorePanel::removeLater(coverView_, {weak_from_this()}); }

long VZJHEnterGameView::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(listArray_.size()); }

// Fills a dequeued cell afresh, both text and block, as it may have served another row. Row 0 with
// role A and service S1 reads "1.A 区服：S1"; a missing name is left empty.
std::shared_ptr<ui::TableViewCell> VZJHEnterGameView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VZJHEnterGameCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
    const size_t row = static_cast<size_t>(indexPath.row);
    const VZJHEnterModel& model = listArray_.at(row);
    cell->acountLabel()->setText(
        base::format("%ld.%@ 区服：%@", static_cast<long>(row + 1), model.role_name.value_or(""),
                     model.service_name.value_or("")));
    auto weak = std::weak_ptr<View>(shared_from_this());
    // Captures the row number, not the account, so a tap picks whatever listArray_ holds at that
    // row by then.
    cell->setCloseBlock([weak, row] {
        if (auto self = std::static_pointer_cast<VZJHEnterGameView>(weak.lock())) self->enter(row);
    });
    return cell;
}

// Equals the estimated height given to the table in the constructor; change both through
// kRowHeight.
double VZJHEnterGameView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::DesignScale::ofStatusBar(kRowHeight);
}

void VZJHEnterGameView::enter(size_t row) {
    // The row was fixed when the cell was filled, and a later reply may have brought a shorter
    // list.
    if (row >= listArray_.size()) return;
    const VZJHEnterModel& model = listArray_[row];
    // A missing credential is handed back empty rather than as "(null)".
    if (enterBlock_) enterBlock_(model.token.value_or(""), model.super_user_id.value_or(""));
    // Runs after the block, and also when no block is set, so a tap on a valid row closes the
    // chooser either way.
    dissmiss();
}
