/*
 * Draws a header of column titles over a table of reward rows, with a money line and an
 * online-time line, and refills them from each bound model. drawIt creates the kColumns header
 * cells hidden; bind shows as many as there are level titles, copies the rows into listArray_ and
 * reloads the table, which reads that copy. A row's event leads to claim, which takes the menu id
 * from otmodel_ and the tid from the row. The s helpers pick the scale of the page's orientation.
 */
#include "props/rewards/OnlineWelfareGrid.h"

#include <cstdlib>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/rewards/OnlineWelfareRow.h"
#include "props/rewards/RewardLooks.h"
#include "props/rewards/VZOWMenuView.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPlainTable.h"

namespace {

ui::Color headerColour() { return ui::Color::rgb(246, 222, 157); }

}  // namespace

std::shared_ptr<OnlineWelfareGrid> OnlineWelfareGrid::make(const Look& look, const std::shared_ptr<PropsPageCell>& page) {
    // drawIt hands weak_from_this to the table, so it can run only once a shared_ptr owns the
    // grid, not from the constructor.
    std::shared_ptr<OnlineWelfareGrid> grid(new OnlineWelfareGrid(look, page));
    grid->drawIt(*page->contentView());
    return grid;
}

double OnlineWelfareGrid::s(double v) const { return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }

ui::Rect OnlineWelfareGrid::s(const ui::Rect& r) const {
    return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

void OnlineWelfareGrid::drawIt(ui::View& content) {
    // A positive content width selects a header that scrolls, anything else a plain view. header_
    // holds either one, so the code below adds the columns the same way.
    if (look_.headerContent.width > 0) {
        auto scroll = std::make_shared<ui::ScrollView>(s(look_.header));
        scroll->setContentSize(look_.headerContent);
        scroll->setShowsHorizontalScrollIndicator(false);
        header_ = scroll;
    } else {
        header_ = std::make_shared<ui::View>(s(look_.header));
    }
    header_->setBackgroundColor(headerColour());
    content.addSubview(header_);
    // Kept in design points because s() scales the whole rect below; the height of header_'s own
    // frame would be scaled twice.
    const double height = look_.header.height();
    auto caption = std::make_shared<VZOWMenuView>(s(ui::Rect{0, 0, look_.captionWidth, height}));
    caption->marginBg()->setBackgroundColor(ui::Color::clear());
    caption->menuLabel()->setText(kCaptionColumn);
    header_->addSubview(caption);
    // Column k starts after the caption and k columns: with a caption of 60 and columns of 50,
    // column 2 starts at 60 + 100 = 160. The columns stay hidden until a bind brings titles.
    for (size_t k = 0; k < kColumns; ++k) {
        auto column = std::make_shared<VZOWMenuView>(
            s(ui::Rect{look_.captionWidth + look_.columnWidth * double(k), 0, look_.columnWidth, height}));
        column->setHidden(true);
        header_->addSubview(column);
        menuArray_.push_back(column);
    }
    // moneyBg_ and countBg_ are filled in by these calls; setHidden dereferences both, so the
    // lines have to be added before the first bind.
    moneyLabel_ = RewardLooks::addLine(content, s(look_.moneyBg), s(look_.lineLabel), s(12), moneyBg_);
    countLabel_ = RewardLooks::addLine(content, s(look_.countBg), s(look_.lineLabel), s(12), countBg_);
    // Read from the view and therefore already scaled, so only the added 2 points and the table
    // height go through s(). The table starts 2 points below the header to leave the white line
    // uncovered.
    const ui::Rect h = header_->frame();
    whiteLine_ = std::make_shared<ui::View>(ui::Rect{h.x(), h.maxY(), h.width(), s(2)});
    whiteLine_->setBackgroundColor(ui::Color::white());
    content.addSubview(whiteLine_);
    tableView_ = PropsPlainTable::addList(content, ui::Rect{h.x(), h.maxY() + s(2), h.width(), s(look_.tableHeight)},
                                          s(OnlineWelfareRow::kRowHeight), look_.row.factory, look_.row.name,
                                          weak_from_this());
}

std::string OnlineWelfareGrid::minutesText(const std::optional<std::string>& seconds) {
    // strtol gives 0 for text without a leading number, so such input shows as 0 minutes instead
    // of throwing. The division drops the remainder: "3599" gives 59 and "3600" gives 60.
    const long minutes = seconds ? std::strtol(seconds->c_str(), nullptr, 10) / 60 : 0;
    return std::to_string(minutes);
}

void OnlineWelfareGrid::setHidden(bool hidden) {
    header_->setHidden(hidden);
    moneyBg_->setHidden(hidden);
    countBg_->setHidden(hidden);
    tableView_->setHidden(hidden);
}

void OnlineWelfareGrid::bind(const std::shared_ptr<VZOnlineTimeModel>& model) {
    otmodel_ = model;
    const OTMenu_Info* info = model && model->menu_info ? &*model->menu_info : nullptr;
    // When this is false, info and its list are both present, which the dereferences further down
    // rely on.
    const bool empty = !info || !info->list || info->list->empty();
    setHidden(empty);
    // Cleared up front because the rows are copied only when there are titles; otherwise the
    // previous model's rows would stay.
    listArray_.clear();
    if (!empty) {
        const ui::Font font = ui::Font::namedOrSystem(RewardLooks::kLineFont, s(look_.moneyFontSize));
        moneyLabel_->setAttributedText(PropsGiftLooks::moneyLine(kCaption, info->total_money.value_or(""), font));
        const ui::TextAttributes base =
            ui::TextAttributes().withFont(ui::Font::namedOrSystem(RewardLooks::kLineFont, s(12)));
        ui::AttributedString online(kOnlinePrefix, base.withForegroundColor(PropsGiftLooks::moneyText()));
        online.append(ui::AttributedString(minutesText(info->online_times) + "分钟",
                                           base.withForegroundColor(PropsGiftLooks::moneyAmount())));
        countLabel_->setAttributedText(online);
    }
    // Columns and rows come from this model alone: without level titles the grid is empty.
    const auto titles = empty ? std::vector<OTHori_Title>{} : info->horizontal_title.value_or(std::vector<OTHori_Title>{});
    // Titles past kColumns are ignored and columns without a title are hidden: three titles show
    // columns 0 to 2 and hide the rest.
    for (size_t k = 0; k < kColumns; ++k) {
        menuArray_[k]->setHidden(k >= titles.size());
        if (k < titles.size()) menuArray_[k]->menuLabel()->setText(titles[k].title.value_or(""));
    }
    // Titles can be non-empty only if empty was false, so the list has a value here.
    if (!titles.empty()) listArray_ = *info->list;
    tableView_->reloadData();
}

void OnlineWelfareGrid::claim(const OTMenu_InfoList& row) {
    auto page = page_.lock();
    if (!page || !otmodel_) return;
    const std::string tid = row.tid.value_or("");
    // The row's tid fills both middle places of the request, where the holiday board sends the
    // activity's id and the tier's id.
    claim_->send(page, {otmodel_->menu_id.value_or(""), tid, tid, kClaimPath});
}

long OnlineWelfareGrid::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(listArray_.size()); }

std::shared_ptr<ui::TableViewCell> OnlineWelfareGrid::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    auto row = std::static_pointer_cast<OnlineWelfareRow>(tableView.dequeueReusableCell(look_.row.name, indexPath));
    const size_t index = static_cast<size_t>(indexPath.row);
    // An index past the end gives back the dequeued row unbound instead of reading outside the
    // list.
    if (index >= listArray_.size()) return row;
    row->binData(listArray_[index]);
    // Holds a copy of the row, so a tap claims what was shown even after listArray_ is refilled.
    // The weak grid keeps the rows from prolonging its life.
    row->setEventHandlerBlock([weak = weak_from_this(), shown = listArray_[index]](long, const std::any&) {
        if (auto grid = weak.lock()) grid->claim(shown);
    });
    return row;
}
