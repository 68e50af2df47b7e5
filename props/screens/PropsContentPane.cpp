/*
 * Keeps the last bound menu and shows it by reloading a one-row table. A bind only stores its
 * arguments and reloads; the table then asks cellForRowAtIndexPath for the row, which gets the
 * page class from cellClassWithEvent, dequeues a cell and fills it from the stored state.
 * Callbacks travel the other way, from the cell to the pane's own blocks, and pass through
 * onMainQueueWithPane.
 */
#include "props/screens/PropsContentPane.h"

#include "platform/base/Dispatch.h"
#include "platform/base/Value.h"
#include "platform/ui/DesignScale.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/VZPorContentGiftCell.h"

namespace {

constexpr int64_t kDayWelfareMenu = 9;
constexpr char kDayWelfareId[] = "211";
constexpr char kQuestionnaireId[] = "21";

// Whether the caller runs on the main queue: on the main thread, either inside a
// main-queue block or straight from the loop (input, painting).
bool onMainQueue() {
    // Being on the main thread is not enough: inside a block of another queue the current queue is
    // set and is not main, so the answer is false and the caller posts instead.
    const base::Queue* current = base::Queue::current();
    return base::Dispatch::isMainThread() && (!current || current == &base::Dispatch::main());
}

}  // namespace

PropsContentPane::PropsContentPane(Kind kind, bool landscape, const PropsPageRegistry& registry)
    : kind_(kind), landscape_(landscape), registry_(registry) {}

double PropsContentPane::designRowHeight() const {
    if (kind_ == Kind::Gifts) return landscape_ ? 367 : 525;
    return landscape_ ? 375 : 440;
}

void PropsContentPane::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    auto table = tableView();
    PropsPlainTable::style(*table);
    const double height =
        landscape_ ? ui::DesignScale::L(designRowHeight()) : ui::DesignScale::P(designRowHeight());
    table->setRowHeight(height);
    table->setEstimatedRowHeight(height);
    // The row is dequeued by page name, so each name cellClassWithEvent can return has to be
    // registered here first.
    for (const PropsPageRegistry::Page& page : registry_.pages(kind_, landscape_)) {
        table->registerClass(page.factory, page.name);
    }
}

void PropsContentPane::bindViewWithEvent(const std::string& menuId, MenuModels data, long subViewIndex) {
    // The state is stored before reloadData because building the row reads these members.
    indexRow_ = subViewIndex;
    eventID_ = menuId;
    data_ = std::move(data);
    tableView()->reloadData();
}

void PropsContentPane::bindViewWithEvent(const std::string& menuId, MenuModels data) {
    // indexRow_ keeps its last value here; only panes of the Gifts kind use it to build the row.
    eventID_ = menuId;
    data_ = std::move(data);
    tableView()->reloadData();
}

const PropsPageRegistry::Page& PropsContentPane::cellClassWithEvent() const {
    const PropsPageRegistry::Page& page = registry_.pageFor(kind_, landscape_, eventID_);
    if (kind_ != Kind::Gifts || base::integerValue(eventID_) != kDayWelfareMenu) return page;
    bool dayWelfare = false;
    bool questionnaire = false;
    // The flags gather over all rows, so the order of the rows and repeated ids do not matter.
    for (const List& row : VZJHPropsGiftsViewModel::extraMenuRows()) {
        dayWelfare = dayWelfare || row.ID == kDayWelfareId;
        questionnaire = questionnaire || row.ID == kQuestionnaireId;
    }
    // With neither id listed, index 1 still gives the registry's page, since questionnaire is
    // false.
    const bool showQuestionnaire = questionnaire && (!dayWelfare || indexRow_ == 1);
    return showQuestionnaire ? registry_.questionnaire(landscape_) : page;
}

std::shared_ptr<ui::TableViewCell> PropsContentPane::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
    std::shared_ptr<ui::TableViewCell> row = tableView.dequeueReusableCell(cellClassWithEvent().name, indexPath);
    auto cell = std::dynamic_pointer_cast<PropsPageCell>(row);
    // A cell of another type goes back as it is, without role, data or blocks.
    if (!cell) return row;
    cell->setUserInfo(userInfo_);
    if (kind_ == Kind::Gifts) {
        cell->binDataWithEvent(eventID_, data_, indexRow_);
    } else {
        cell->binDataWithEvent(eventID_, data_);
    }
    // The pane owns the table, which keeps the cell, which keeps these blocks; a strong pointer to
    // the pane would close that circle and none of them would be freed.
    auto weakSelf = std::weak_ptr<const PropsContentPane>(
        std::static_pointer_cast<const PropsContentPane>(shared_from_this()));
    cell->setEventHandlerBlock([weakSelf](long code, const std::any& datum) {
        if (auto self = weakSelf.lock()) {
            // code and datum are copied because the call may run after this block has returned.
            // The pane's own block is looked up only when the call runs, so one set in the
            // meantime is used.
            self->onMainQueueWithPane([code, datum](const PropsContentPane& pane) {
                if (pane.eventHandlerBlock_) pane.eventHandlerBlock_(code, datum);
            });
        }
    });
    // The two row callbacks are wired for this page class alone; for other pages the cast gives
    // null and the branch is skipped.
    if (auto portrait = std::dynamic_pointer_cast<VZPorContentGiftCell>(cell)) {
        portrait->setSelectBlock([weakSelf](long row) {
            if (auto self = weakSelf.lock()) {
                self->onMainQueueWithPane([row](const PropsContentPane& pane) {
                    if (pane.selectBlock_) pane.selectBlock_(row);
                });
            }
        });
        portrait->setDay_selectBlock([weakSelf](long row) {
            if (auto self = weakSelf.lock()) {
                self->onMainQueueWithPane([row](const PropsContentPane& pane) {
                    if (pane.daySelectBlock_) pane.daySelectBlock_(row);
                });
            }
        });
    }
    return cell;
}

void PropsContentPane::onMainQueueWithPane(std::function<void(const PropsContentPane&)> block) const {
    // On the main queue the block finishes before the raising call returns.
    if (onMainQueue()) {
        block(*this);
        return;
    }
    // A strong pointer here would keep a closed pane alive until the main queue reached the block.
    auto weakSelf =
        std::weak_ptr<const PropsContentPane>(std::static_pointer_cast<const PropsContentPane>(shared_from_this()));
    base::Dispatch::main().async([weakSelf, block = std::move(block)] {
        if (auto self = weakSelf.lock()) block(*self);
    });
}
