/*
 * Loads the gift packs of the selected kind and shows them in a table as tall as all its rows, so
 * that the outer scroll view does the scrolling. Each load takes a new generation number, and a
 * reply is used only if its number is still the newest. Every change of the list goes through
 * showPacks, which keeps the rows, the table's height and the page's layout in step. One claim
 * object is shared by all rows, so a claim begun in one row blocks the others until it is
 * answered.
 */
#include "channel/accountcentre/JVGiftVC.h"

#include "channel/accountcentre/JVGiftCell.h"
#include "channel/accountcentre/JVGiftClaim.h"
#include "channel/accountcentre/JVSuWelfareNibs.h"
#include "channel/accountcentre/JVWelfareAPI.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVViewShadow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

namespace {

constexpr char kServerError[] = "服务器错误";
constexpr double kMargin = 16;
constexpr double kButtonsHeight = 48;

}  // namespace

void JVGiftVC::loadView() {
    ui::ViewController::loadView();
    // Fills the outlets, which viewDidLoad uses without checking them.
    JVSuWelfareNibs::JVGiftVC(*this);
}

void JVGiftVC::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::clear());
    // Made before the table gets its data source, because each row is handed this object when it
    // is filled.
    claim_ = std::make_shared<JVGiftClaim>();
    // The first kind counts as selected from the start, so a tap on it before any change does
    // nothing.
    nowBtn = oneBtn;
    tableView->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVGiftCell>(JVGiftCell::kReuseIdentifier);
        },
        JVGiftCell::kReuseIdentifier);
    tableView->setRowHeight(kRowHeight);
    // shared_from_this needs a page that a shared_ptr already owns, so this setup cannot move into
    // the constructor.
    auto self = std::static_pointer_cast<JVGiftVC>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    loadData();
}

void JVGiftVC::viewWillLayoutSubviews() {
    const ui::Rect bounds = view()->bounds();
    scrollView->setFrame(bounds);
    const double width = std::max(0.0, bounds.width() - 2 * kMargin);
    btnsView->setFrame({0, 0, width, kButtonsHeight});
    const auto& kinds = btnsView->subviews();
    // The buttons share the width left after 12 points at each end. With bounds 356 wide the card
    // is 324, and three buttons get 100 each, at 12, 112 and 212. The check for no buttons avoids
    // a division by zero.
    const double kindWidth = kinds.empty() ? 0 : (width - 24) / static_cast<double>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i]->setFrame({12 + kindWidth * static_cast<double>(i), 9, kindWidth, 30});
    tableView->setFrame({0, kButtonsHeight, width, tableViewH});
    // The card holds the buttons, the table and 8 points below. Two packs give a table of 240, a
    // card of 296 and a content height of 312.
    giftView->setFrame({kMargin, 0, width, kButtonsHeight + tableViewH + 8});
    scrollView->setContentSize({bounds.width(), giftView->bottom() + kMargin});
    JVViewShadow::setShadowWithRadius(*giftView, 10);
}

void JVGiftVC::doBtnClick(ui::Button& sender) {
    auto previous = nowBtn.lock();
    // A tap on the kind already selected neither reloads nor empties the list.
    if (previous.get() == &sender) return;
    auto tapped = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    tapped->setBackgroundColor(ui::Color::fromHex("#6137E7"));
    tapped->setSelected(true);
    if (previous) {
        previous->setBackgroundColor(ui::Color::clear());
        previous->setSelected(false);
    }
    // Set before loadData, which takes the kind from this button.
    nowBtn = tapped;
    // The packs of the kind before go now: a lost reply must not leave them under
    // the new kind.
    showPacks(base::Value());
    loadData();
}

void JVGiftVC::loadData() {
    auto selected = nowBtn.lock();
    // Tag 10 asks for kind 0 and tag 11 for kind 1; if the selected button is gone, kind 0 is
    // asked for.
    const int kind = selected ? selected->tag() - kFirstKindTag : 0;
    // Only the newest request's reply is shown: an older kind's reply is stale.
    const uint64_t generation = ++generation_;
    // Held weakly, so a request under way does not keep the page alive, and its reply is dropped
    // once the page has gone.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    JVWelfareAPI::giftPacks(
        kind,
        [weak, generation](const std::optional<base::Value>& reply) {
            auto self = std::static_pointer_cast<JVGiftVC>(weak.lock());
            if (self && generation == self->generation_) self->showPacks(reply.value_or(base::Value()));
        },
        [weak, generation] {
            auto self = std::static_pointer_cast<JVGiftVC>(weak.lock());
            // A failure leaves the rows as they are: empty after a change of kind, but still the
            // former list after a reload that followed a claim. An outdated request fails
            // silently.
            if (self && generation == self->generation_)
                HVJMessage::showMessage(std::string(kServerError), self->view());
        });
}

void JVGiftVC::showPacks(const base::Value& reply) {
    // Anything but an array of packs is an empty list.
    dataSource.clear();
    if (reply.is_array()) {
        for (const base::Value& pack : reply) dataSource.push_back(pack);
    }
    // Must follow the rows, because the layout below sizes the table, the card and the scrolling
    // content from it.
    tableViewH = kRowHeight * static_cast<double>(dataSource.size());
    tableView->reloadData();
    view()->setNeedsLayout();
    // Laid out at once, so the new height applies before this call returns.
    view()->layoutIfNeeded();
}

long JVGiftVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVGiftVC::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVGiftCell>(table.dequeueReusableCell(JVGiftCell::kReuseIdentifier, indexPath));
    // Rows are reused, so the claim, the pack and the refresh action are all set again on every
    // fill.
    cell->claim = claim_;
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The page owns the table and so its rows; a strong capture here would form a cycle and keep
    // the page from being released.
    cell->doRefrsh = [weak] {
        if (auto self = std::static_pointer_cast<JVGiftVC>(weak.lock())) self->loadData();
    };
    return cell;
}
