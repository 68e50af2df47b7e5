/*
 * Builds a holiday activity's text lines and card grid in a page's content view and fills them
 * from a model. make constructs and draws in one go, so bind finds its views ready; bind copies
 * the tiers into dataArrM_, which the grid reads back through the data source methods. A card's
 * event returns to claim, which joins the tier with the ids in hgmodel_ and sends them through
 * claim_. Page, grid and cards are tied to the board by weak references, so the board's owner has
 * to hold it.
 */
#include "props/rewards/HolidayWelfareBoard.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/VZHolidayChildCell.h"
#include "props/screens/PropsPageCell.h"

namespace {

constexpr char kThemeFont[] = "YouSheBiaoTiHei";

ui::Color themeColour() { return ui::Color::rgb(191, 94, 29); }

}  // namespace

std::shared_ptr<HolidayWelfareBoard> HolidayWelfareBoard::make(const Look& look,
                                                               const std::shared_ptr<PropsPageCell>& page) {
    // Plain new because std::make_shared cannot reach the private constructor. Drawing waits until
    // the shared_ptr exists, since drawIt calls weak_from_this, which would still be empty in the
    // constructor.
    std::shared_ptr<HolidayWelfareBoard> board(new HolidayWelfareBoard(look, page));
    board->drawIt(*page->contentView());
    return board;
}

void HolidayWelfareBoard::drawIt(ui::View& content) {
    const double k = look_.landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    auto s = [k](ui::Rect r) { return ui::Rect{r.x() * k, r.y() * k, r.width() * k, r.height() * k}; };
    auto image = [&](const char* name, ui::Rect frame) {
        auto view = std::make_shared<ui::ImageView>(s(frame));
        view->setImage(ui::Image::named(name));
        view->setUserInteractionEnabled(true);
        content.addSubview(view);
        return view;
    };
    auto label = [&](ui::Rect frame, const ui::Font& font, ui::Color colour, ui::TextAlignment alignment) {
        auto view = std::make_shared<ui::Label>(s(frame));
        view->setFont(font);
        view->setTextColor(colour);
        view->setTextAlignment(alignment);
        content.addSubview(view);
        return view;
    };
    leftBg_ = image("VADUVIVO.bundle/gifts/holiday_leftbg", look_.leftBg);
    rightBg_ = image("VADUVIVO.bundle/gifts/holiday_rightbg", look_.rightBg);
    const ui::Font theme = ui::Font::namedOrSystem(kThemeFont, look_.themeFontSize * k);
    themeLabel_ = label(look_.themeLabel, theme, themeColour(), ui::TextAlignment::Left);
    subtitleLabel_ = label(look_.subtitleLabel, theme, themeColour(), ui::TextAlignment::Left);
    timeLabel_ = label(look_.timeLabel, ui::Font::namedOrSystem("Helvetica", look_.timeFontSize * k),
                       ui::Color::rgb(122, 91, 64), ui::TextAlignment::Center);
    timeLabel_->setNumberOfLines(look_.timeLines);
    contentBg_ = image("VADUVIVO.bundle/gifts/holiday_bg", look_.contentBg);

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize({VZHolidayChildCell::kWidth * k, VZHolidayChildCell::kHeight * k});
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Vertical);
    // Four margins and not a frame: width and height hold the right and bottom insets. At scale 1,
    // x 10 and width 6 in a 300-point contentBg leave a grid 300 - 16 = 284 wide.
    const ui::Rect inset = look_.collectionInset;
    // Already scaled when image() made the view, which is why the insets alone are multiplied by k
    // below.
    const ui::Rect frame = contentBg_->bounds();
    collectionView_ = std::make_shared<ui::CollectionView>(
        ui::Rect{inset.x() * k, inset.y() * k, frame.width() - (inset.x() + inset.width()) * k,
                 frame.height() - (inset.y() + inset.height()) * k},
        layout);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->registerClass<VZHolidayChildCell>(VZHolidayChildCell::kReuseIdentifier);
    collectionView_->setDataSource(weak_from_this());
    contentBg_->addSubview(collectionView_);
}

bool HolidayWelfareBoard::bind(const std::shared_ptr<VZHolidayGiftModel>& model) {
    hgmodel_ = model;
    // One null stands for a missing model, menu_info or list, and each line below then falls back
    // to empty text. The pointer looks into the model and is not kept past this call.
    const HGList* activity = model && model->menu_info && model->menu_info->list ? &*model->menu_info->list : nullptr;
    themeLabel_->setText(activity ? activity->title.value_or("") : "");
    subtitleLabel_->setText(activity ? activity->contents.value_or("") : "");
    // With no activity this becomes "活动时间 -", which is not seen because the label is hidden when
    // there are no tiers.
    timeLabel_->setText("活动时间 " + (activity ? activity->start_time.value_or("") : "") + "-" +
                        (activity ? activity->end_time.value_or("") : ""));
    dataArrM_ = activity ? activity->prop_list.value_or(std::vector<HGProp_List>{}) : std::vector<HGProp_List>{};
    const bool shown = !dataArrM_.empty();
    // rightBg_ is left out and stays visible without tiers. The grid needs no entry of its own,
    // being a subview of contentBg_.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{themeLabel_, subtitleLabel_, timeLabel_,
                                                                   contentBg_, leftBg_}) {
        view->setHidden(!shown);
    }
    // Comes after dataArrM_ is replaced, so that the count and the cards are taken from the same
    // new list.
    collectionView_->reloadData();
    return shown;
}

void HolidayWelfareBoard::claim(const HGProp_List& tier) {
    auto page = page_.lock();
    // Does nothing once the page is gone or when the last bind had no model. Ids missing from a
    // model are sent as empty strings.
    if (!page || !hgmodel_) return;
    const HGList* activity = hgmodel_->menu_info && hgmodel_->menu_info->list ? &*hgmodel_->menu_info->list : nullptr;
    claim_->send(page, {hgmodel_->menu_id.value_or(""), activity ? activity->ID.value_or("") : "",
                        tier.ID.value_or(""), kClaimPath});
}

long HolidayWelfareBoard::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(dataArrM_.size());
}

std::shared_ptr<ui::CollectionViewCell> HolidayWelfareBoard::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                    const ui::IndexPath& indexPath) {
    auto card = std::static_pointer_cast<VZHolidayChildCell>(
        collectionView.dequeueReusableCell(VZHolidayChildCell::kReuseIdentifier, indexPath));
    // A negative item turns into a huge size_t, so the single check below covers both ends; such a
    // card is returned unbound, as the method still has to hand back a cell.
    const size_t index = static_cast<size_t>(indexPath.item());
    if (index >= dataArrM_.size()) return card;
    card->binData(dataArrM_[index]);
    // The tier is captured by copy, so a claim sends the tier this card was bound with even if
    // dataArrM_ changes later. The weak board avoids a cycle, as the board owns the grid that
    // holds the cards.
    card->setEventHandlerBlock([weak = weak_from_this(), tier = dataArrM_[index]](long, const std::any&) {
        if (auto board = weak.lock()) board->claim(tier);
    });
    return card;
}
