/*
 * Fills and lays out three stacked cards from one reply. loadData() sends the request, fill()
 * turns the reply into texts, table rows and stored heights, and viewWillLayoutSubviews() turns
 * those heights into frames. The fold buttons change a stored height and ask for a new layout, so
 * tableViewH, tableViewBottom, fuliH and fuliBottom are the link between data and screen. A
 * request that brings no usable reply ends in notFilled(), which adds the pull that runs
 * loadData() again.
 */
#include "channel/accountcentre/JVWelfareVC.h"

#include <cmath>

#include "channel/accountcentre/JVSuWelfareNibs.h"
#include "channel/accountcentre/JVWelfareAPI.h"
#include "channel/accountcentre/JVWelfareVipCell.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVShowLabel.h"
#include "channel/base/JVViewShadow.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ReplyValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace {

constexpr char kServerError[] = "服务器错误";
constexpr double kMargin = 16;
constexpr double kCardGap = 16;
constexpr double kContentTop = 44;  // below each card's title

}  // namespace

void JVWelfareVC::loadView() {
    // The base has to make the view first, because the scene function builds its controls into it.
    ui::ViewController::loadView();
    JVSuWelfareNibs::JVWelfareVC(*this);
}

void JVWelfareVC::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::clear());
    fanliBtn->layer().borderColor = ui::Color::fromHex("#4816CA");
    vipView->layer().borderColor = ui::Color::fromHex("#F08726");
    vipView->layer().borderWidth = 1;
    tableView->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            // Each new cell comes from the nib, which is what lets cellForRowAtIndexPath cast the
            // dequeued cell without a check.
            return ui::SceneFactory::load<JVWelfareVipCell>(JVWelfareVipCell::kReuseIdentifier);
        },
        JVWelfareVipCell::kReuseIdentifier);
    tableView->setRowHeight(kRowHeight);
    auto self = std::static_pointer_cast<JVWelfareVC>(shared_from_this());
    // dataSource is still empty at this point, so the table reports no rows until fill() has run.
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    loadData();
}

void JVWelfareVC::viewWillLayoutSubviews() {
    const ui::Rect bounds = view()->bounds();
    scrollView->setFrame(bounds);
    const double width = std::max(0.0, bounds.width() - 2 * kMargin);
    // With bounds 375 wide, a card is 343 and its content 311. The clamps keep both from going
    // negative while the view has no width yet.
    const double inner = std::max(0.0, width - 2 * kMargin);

    fanliBtn->setFrame({width - 96, 10, 80, 28});
    // The rebate text never folds, so its height is measured afresh on each pass instead of being
    // stored.
    const double fanliHeight = std::ceil(fanliL->sizeThatFits({inner, 0}).height);
    fanliL->setFrame({kMargin, kContentTop, inner, fanliHeight});
    fanliView->setFrame({kMargin, 0, width, fanliL->bottom() + kMargin});

    tableView->setFrame({kMargin, kContentTop, inner, tableViewH});
    vipBtn->setFrame({(width - 80) / 2, tableView->bottom() + 6, 80, 28});
    // Frames inside a card use the card's own coordinates, so tableView->bottom() is already a
    // height within it. With six rows the table ends at 44 + 264 = 308, and tableViewBottom is
    // added to that. Each card's top depends on the one above, so the cards must be placed in this
    // order.
    vipView->setFrame({kMargin, fanliView->bottom() + kCardGap, width, tableView->bottom() + tableViewBottom});

    fuliL->setFrame({kMargin, kContentTop, inner, fuliH});
    fuliBtn->setFrame({(width - 80) / 2, fuliL->bottom() + 6, 80, 28});
    fuliView->setFrame({kMargin, vipView->bottom() + kCardGap, width, fuliL->bottom() + fuliBottom});

    scrollView->setContentSize({bounds.width(), fuliView->bottom() + kMargin});
    JVViewShadow::setShadowWithRadius(*fanliView, 10);
    JVViewShadow::setShadowWithRadius(*fuliView, 10);
}

void JVWelfareVC::loadData() {
    // Held weakly, so that a reply arriving after the page is gone is dropped.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    JVWelfareAPI::welfare(
        [weak](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<JVWelfareVC>(weak.lock());
            if (!self) return;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                // The reply arrived but refused the request; its own text in "b" is the source of
                // the message.
                self->notFilled(ReplyEnvelope::refusalText(reply, "b"));
                return;
            }
            self->endPull();
            const base::Value* payload = ReplyEnvelope::field(reply, "c");
            // A successful reply whose "c" is missing or not an object is treated as empty: the
            // table then gets its heading row alone.
            self->fill(payload && payload->is_object() ? *payload : base::Value::object());
        },
        [weak] {
            if (auto self = std::static_pointer_cast<JVWelfareVC>(weak.lock())) self->notFilled(kServerError);
        });
}

void JVWelfareVC::notFilled(const std::string& why) {
    HVJMessage::showMessage(why, view());
    // Comes before the early return below, so that a second failed pull also stops the spinner.
    endPull();
    // The header is added once, at the first failure, and stays afterwards; a later failure reuses
    // it.
    if (scrollView->refreshHeader()) return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The header belongs to a view this controller owns, so a strong reference here would form a
    // cycle.
    auto header = std::make_shared<ui::RefreshHeader>([weak] {
        if (auto self = std::static_pointer_cast<JVWelfareVC>(weak.lock())) self->loadData();
    });
    scrollView->setRefreshHeader(header);
    header->stateLabel()->setHidden(true);
}

void JVWelfareVC::endPull() {
    if (const auto& header = scrollView->refreshHeader()) header->endRefreshing();
}

double JVWelfareVC::foldedFuliHeight() const { return std::ceil(3 * fuliL->font().lineHeight()); }

void JVWelfareVC::fill(const base::Value& payload) {
    fanliL->setText(ReplyValue::text(payload, "fanli"));

    // Cleared first, so that a later fill replaces the rows instead of adding to them.
    dataSource.clear();
    // The heading has the same keys as a level, so the cell shows both through the same code.
    dataSource.push_back({{"item1", "等级"}, {"item2", "充值"}});
    if (const base::Value* levels = base::find(payload, "vipList"); levels && levels->is_array()) {
        for (const base::Value& level : *levels) dataSource.push_back(level);
    }

    // The same width the layout gives the text: two margins of 16 outside the card and two inside,
    // 64 in all. It is set before the text, and rows and maxHeight are read only after both.
    fuliL->w = view()->width() - 64;
    fuliL->setText(ChannelStrings::trimmedWhitespaceAndNewlineString(ReplyValue::text(payload, "box_content")));
    if (fuliL->rows < 4) {
        fuliH = fuliL->maxHeight;
        fuliBtn->setHidden(true);
        fuliBottom = kFuliBottomWithoutButton;
    } else {
        // A text of four lines or more starts folded, unlike the table below, which starts open.
        fuliH = foldedFuliHeight();
        fuliBtn->setHidden(false);
    }

    const size_t rows = dataSource.size();
    // rows includes the heading: two levels make 3 rows, 132 points and no button; five levels
    // make 6 rows, 264 points and a button.
    tableViewH = static_cast<double>(rows) * kRowHeight;
    if (rows < 4) {
        tableViewBottom = 0;
        vipBtn->setHidden(true);
    } else {
        vipBtn->setHidden(false);
        // Selected means unfolded. It has to match the full height set above, so that the first
        // tap folds the table to 176.
        vipBtn->setSelected(true);
    }
    tableView->reloadData();
    view()->setNeedsLayout();
}

void JVWelfareVC::doFanliBtnClick() {
    // Outside a tab bar controller the tap does nothing.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(kServiceTabIndex);
}

void JVWelfareVC::showFuliOrClose(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    // The selection is flipped first, so it already names the state to show: selected gives the
    // whole text, otherwise three lines.
    fuliH = sender.isSelected() ? fuliL->maxHeight : foldedFuliHeight();
    view()->setNeedsLayout();
}

void JVWelfareVC::doVipBtnClick(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    // The full height is worked out from dataSource again, so it follows the rows of the latest
    // fill. The rows themselves stay; only the table's frame shrinks.
    tableViewH = sender.isSelected() ? static_cast<double>(dataSource.size()) * kRowHeight : kFoldedTableHeight;
    view()->setNeedsLayout();
}

long JVWelfareVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVWelfareVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVWelfareVipCell>(
        table.dequeueReusableCell(JVWelfareVipCell::kReuseIdentifier, indexPath));
    // Set for each row, not just the heading, since a reused cell may still carry the heading's
    // style.
    cell->setIsFirst(indexPath.row == 0);
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}
