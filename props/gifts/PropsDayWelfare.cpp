/*
 * Draws the coin page once into a page cell's content view, then refills it from three independent
 * requests. make() must finish first, since binding needs both the views and the loader it
 * creates. A bind for the matching menu stores the model, writes the header and fetches; the
 * replies hop to the main queue, where a load token drops those of older loads. Each list view
 * reads an array that is replaced just before the view reloads. Taps lead to a sign-in, a claim, a
 * tip or the exchange pop-up. The page is held weakly, and so is this object in its callbacks.
 */
#include "props/gifts/PropsDayWelfare.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"
#include "props/core/VZJHLog.h"
#include "props/core/ZYRExend.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/gifts/VZJHExchangeGiftView.h"
#include "props/gifts/VZJHShopGiftCoinCell.h"
#include "props/gifts/VZVoucherRecommendCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPageLoad.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/PropsTapRequest.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHVoucherRuleView.h"
#include "props/screens/VZPorContentGiftCell.h"

namespace {

constexpr char kGiftScreen[] = "1";
// Both the number of stage buttons drawn and the number of entries a coin reply must hold.
// bindCoins indexes numsArray_ up to this count, so the two uses must stay equal.
constexpr size_t kStages = 4;

// The name is a path inside the bundle. Views whose place depends on later state are made with an
// empty frame.
std::shared_ptr<ui::ImageView> imageView(const std::string& name, ui::Rect frame) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(ui::Image::named("VADUVIVO.bundle/" + name));
    return view;
}

}  // namespace

const char* const PropsDayWelfare::kRules =
    "1、每个账号都能兑换Vozu币，Vozu币只在此页面Vozu商城兑换相等价值道具；\n"
    " 2、可以兑换我们公司旗下的任意一款游戏的Vozu商城，包括本游戏；\n"
    " 3、活动最终解释权归本公司所有。";

std::shared_ptr<PropsDayWelfare> PropsDayWelfare::make(bool landscape, const std::shared_ptr<PropsPageCell>& page,
                                                       Header header) {
    // Drawing waits until a shared_ptr owns the object, because drawIt calls shared_from_this and
    // weak_from_this, which do not work inside the constructor.
    std::shared_ptr<PropsDayWelfare> welfare(new PropsDayWelfare(landscape, page, std::move(header)));
    welfare->drawIt(*page->contentView());
    // fetch() dereferences load_, so no bind may come before this assignment. The retry holds the
    // object weakly: it is stored under load_, which the object owns, and a strong capture could
    // keep both alive for good.
    welfare->load_ = PropsPageLoad::make(page, *welfare->header_.nosetLabel, welfare->s(1),
                                         [weak = std::weak_ptr<PropsDayWelfare>(welfare)] {
                                             if (auto self = weak.lock()) self->fetch();
                                         });
    return welfare;
}

PropsDayWelfare::PropsDayWelfare(bool landscape, const std::shared_ptr<PropsPageCell>& page, Header header)
    : landscape_(landscape), page_(page), header_(std::move(header)) {}

// Scales design points by the orientation handed to make(), which is kept for the object's whole
// life.
double PropsDayWelfare::s(double v) const { return landscape_ ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }

ui::Rect PropsDayWelfare::s(const ui::Rect& r) const {
    return landscape_ ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

// Later siblings lie on top, so the order of the addSubview calls matters. The coin logo overlaps
// the left end of its frame, and the tabs overlap the list frame: in landscape they reach down to
// 210 while the frame starts at 190.
void PropsDayWelfare::drawIt(ui::View& content) {
    coinBg_ = imageView("gifts/bg_coin_frame.png", s(landscape_ ? ui::Rect{380, 70, 110, 25} : ui::Rect{230, 95, 110, 25}));
    content.addSubview(coinBg_);
    coinBgLogo_ = imageView("gifts/bg_coinlogo.png", s(landscape_ ? ui::Rect{370, 70, 25, 25} : ui::Rect{220, 95, 25, 25}));
    content.addSubview(coinBgLogo_);
    coinLabel_ = std::make_shared<ui::Label>(s({10, 2, 100, 22}));
    coinLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(9)));
    coinLabel_->setTextAlignment(ui::TextAlignment::Center);
    coinLabel_->setTextColor(ui::Color::rgb(127, 95, 69));
    coinBg_->addSubview(coinLabel_);
    ruleBtn_ = std::make_shared<ui::Button>(s(landscape_ ? ui::Rect{400, 98, 75, 26} : ui::Rect{265, 65, 75, 26}));
    PropsGiftLooks::setActive(*ruleBtn_, landscape_ ? "规则" : "规 则",
                              ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)));
    ruleBtn_->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = weak.lock()) self->voucherRuleClick();
        },
        ui::kControlEventTouchUpInside);
    content.addSubview(ruleBtn_);
    progressBg_ = imageView("gifts/voucher_gift_progressbg.png", s(header_.progressBg));
    content.addSubview(progressBg_);
    progressImg_ = imageView("gifts/voucher_gift_progress.png", {});
    progressBg_->addSubview(progressImg_);
    // Needs progressImg_ to exist already. The bar keeps this starting width until a stage's
    // progress block reports another.
    setProgress(VZDayChildBtn::kBarWidth);

    if (landscape_) {
        // From 5 left of the base title's left line (20) to the page's bottom.
        listFrame_ = imageView("gifts/bg_voucher.png", s({15, 190, 465, 177}));
        shoptopBg_ = imageView("gifts/bg_shoptop.png", s({25, 185, 445, 20}));
    } else {
        listFrame_ = imageView("portrait/bg_voucher.png", s({28, 125, 315, 290}));
    }
    // Both lists are children of this picture, and a view that refuses touches keeps them from its
    // children too.
    listFrame_->setUserInteractionEnabled(true);
    content.addSubview(listFrame_);
    // Null in portrait. In landscape the strip is added after the frame to cover its upper edge:
    // it spans 185 to 205, and the frame begins at 190.
    if (shoptopBg_) content.addSubview(shoptopBg_);

    // The landscape height is derived from the frame: 177 - 25 = 152 design points from y 20, so
    // the list ends at 172, 5 above the frame's bottom.
    const ui::Rect listArea = landscape_ ? ui::Rect{s(20), s(20), s(425), listFrame_->frame().height() - s(25)}
                                         : s(ui::Rect{8, 20, 300, 262});
    tableView_ = PropsPlainTable::addList(
        *listFrame_, listArea, s(kRowHeight),
        [](ui::TableViewCell::Style style, const std::string& id) {
            return std::make_shared<VZJHShopGiftCoinCell>(style, id);
        },
        VZJHShopGiftCoinCell::kReuseIdentifier, std::static_pointer_cast<ui::TableViewDataSource>(shared_from_this()));

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    if (landscape_) {
        // Two cards fit in a landscape row: 2 x 187.5, plus 10 between them and 15 at each side,
        // is 415 of the list's 425.
        layout->setItemSize({s(187.5), s(120)});
        layout->setMinimumLineSpacing(s(10));
        layout->setMinimumInteritemSpacing(s(10));
        layout->setSectionInset({s(10), s(15), s(10), s(15)});
    } else {
        layout->setItemSize(s(ui::Rect{0, 0, 140, 100}).size);
        layout->setMinimumLineSpacing(8);
        layout->setMinimumInteritemSpacing(8);
        layout->setSectionInset({0, 0, s(10), 0});
    }
    collectionView_ = std::make_shared<ui::CollectionView>(landscape_ ? listArea : s(ui::Rect{12, 20, 288, 262}), layout);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<VZVoucherRecommendCell>(VZVoucherRecommendCell::kReuseIdentifier);
    collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(shared_from_this()));
    collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegateFlowLayout>(shared_from_this()));
    listFrame_->addSubview(collectionView_);

    recordBtn_ = std::make_shared<ui::Button>();
    recordBtn_->setAccessibilityIdentifier("PropsDayWelfare.recordBtn");
    shopBtn_ = std::make_shared<ui::Button>();
    shopBtn_->setAccessibilityIdentifier("PropsDayWelfare.shopBtn");
    for (const auto& tab : {recordBtn_, shopBtn_}) {
        // The button owns its handler, so a strong capture of the button would keep it alive
        // through itself. Both tabs share one handler, which passes on the tab that was tapped.
        std::weak_ptr<ui::Button> weakTab = tab;
        tab->addTarget(
            [weak = weak_from_this(), weakTab](ui::Control&) {
                auto self = weak.lock();
                auto tapped = weakTab.lock();
                if (self && tapped) self->recordBtnClick(tapped);
            },
            ui::kControlEventTouchUpInside);
        content.addSubview(tab);
    }
    if (landscape_) {
        // The title pictures get no frame here, because their size depends on which tab is
        // selected; showTabs sets it.
        recoTitleBg_ = imageView("gifts/btn_reco_title.png", {});
        shopTitleBg_ = imageView("gifts/btn_shop_title.png", {});
        recordBtn_->addSubview(recoTitleBg_);
        shopBtn_->addSubview(shopTitleBg_);
    }

    numsArray_.clear();
    for (size_t k = 0; k < kStages; ++k) {
        auto stage = std::make_shared<VZDayChildBtn>();
        const ui::Point origin = header_.firstStage;
        // Stages start 82 apart and are 58 wide, which leaves gaps of 24; the fourth begins 246
        // right of the first.
        stage->setFrame(s({origin.x + 82.0 * static_cast<double>(k), origin.y, 58, 50}));
        // The tags run from 10 to 13. subBtnClick tells the luxury stage from the sign-ins by this
        // tag, so it must follow the position.
        stage->setTag(kStageTag + static_cast<int>(k));
        std::weak_ptr<VZDayChildBtn> weakStage = stage;
        stage->addTarget(
            [weak = weak_from_this(), weakStage](ui::Control&) {
                auto self = weak.lock();
                auto tapped = weakStage.lock();
                if (self && tapped) self->subBtnClick(tapped);
            },
            ui::kControlEventTouchUpInside);
        content.addSubview(stage);
        numsArray_.push_back(stage);
    }
    // Comes last because showTabs dereferences both lists, both tabs and, in landscape, the title
    // pictures.
    showTabs(true);
}

// The width is in design points and is scaled here, so callers pass it unscaled.
void PropsDayWelfare::setProgress(double width) { progressImg_->setFrame({0, 0, s(width), s(12)}); }

// Switches between two lists that are both already built, showing one and hiding the other;
// nothing is fetched or reloaded.
void PropsDayWelfare::showTabs(bool games) {
    recordBtn_->setSelected(games);
    shopBtn_->setSelected(!games);
    tableView_->setHidden(games);
    collectionView_->setHidden(!games);
    const auto background = [](const char* name) { return ui::Image::named(std::string("VADUVIVO.bundle/") + name); };
    if (landscape_) {
        // The selected landscape tab is larger, and the shop tab moves so that the two always
        // touch: 130 + 130 = 260 with the games shown, 130 + 105 = 235 with the shop shown.
        recordBtn_->setFrame(s(games ? ui::Rect{130, 180, 130, 30} : ui::Rect{130, 182, 105, 25}));
        recordBtn_->setBackgroundImage(background(games ? "gifts/btn_shop_select" : "gifts/btn_shop_normal"));
        recoTitleBg_->setFrame(s(games ? ui::Rect{30, 2, 72, 18} : ui::Rect{25, 2, 55, 15}));
        shopBtn_->setFrame(s(games ? ui::Rect{260, 182, 105, 25} : ui::Rect{235, 180, 130, 30}));
        shopBtn_->setBackgroundImage(background(games ? "gifts/btn_shop_normal" : "gifts/btn_shop_select"));
        shopTitleBg_->setFrame(s(games ? ui::Rect{25, 2, 55, 15} : ui::Rect{30, 2, 72, 18}));
    } else {
        // The portrait tabs overlap a little instead: by 12 with the games shown (130 against 118)
        // and by 14 with the shop shown (118 against 104).
        recordBtn_->setFrame(s(games ? ui::Rect{30, 100, 100, 58} : ui::Rect{18, 100, 100, 58}));
        recordBtn_->setBackgroundImage(background(games ? "portrait/btn_reco_select" : "portrait/btn_reco_normal"));
        shopBtn_->setFrame(s(games ? ui::Rect{118, 100, 100, 58} : ui::Rect{104, 100, 100, 58}));
        shopBtn_->setBackgroundImage(background(games ? "portrait/btn_shop_normal" : "portrait/btn_shop_select"));
    }
}

void PropsDayWelfare::recordBtnClick(const std::shared_ptr<ui::Button>& tab) { showTabs(tab == recordBtn_); }

void PropsDayWelfare::voucherRuleClick() {
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->setContentString(kRules);
    rules->show();
}

void PropsDayWelfare::showClaimedBadge() { PropsDailyGiftBadge::applyLook(*header_.dayGiftImage, true, landscape_); }

// Works without a model too: both rule texts are then empty, while the title still shows.
void PropsDayWelfare::showHeader() {
    ui::Label& title = *header_.titleLabel;
    ui::Label& rule = *header_.ruleLabel;
    const std::string rule1 = model_ ? model_->rule_1.value_or("") : "";
    const std::string rule2 = model_ ? model_->rule_2.value_or("") : "";
    title.setText(kTitle);
    if (landscape_) {
        header_.tipLabel->setText(rule1);
        // The limits are far larger than any title, so the measured size is that of the text
        // itself and the frame fits it closely.
        const ui::Size size = title.sizeThatFits({1e6, 1e6});
        title.setFrame({s(30), s(62), size.width, size.height});
    } else if (auto page = std::dynamic_pointer_cast<VZPorContentGiftCell>(page_.lock())) {
        PropsGiftLooks::showHeader(*page, model_.get(), PropsGiftLooks::BottomTip::Base);
        // Written again so that this title stands, whatever the shared header code put there.
        title.setText(kTitle);
    }
    rule.setNumberOfLines(0);
    rule.setTextColor(ui::Color::red());
    rule.setFont(ui::Font::namedOrSystem("Helvetica", s(landscape_ ? 10 : 9)));
    rule.setAttributedText(std::nullopt);
    rule.setText(rule2);
    // The height of 0 is a placeholder. The text is laid out at this width with the label's own
    // font, so the font must be set before this point. The measured height is rounded up and given
    // 5 more: 23.2 becomes 24 + 5 = 29.
    const ui::Rect frame = s(landscape_ ? ui::Rect{30, 92, 360, 0} : ui::Rect{30, 57, 190, 0});
    ui::TextLayout layout(rule2, rule.font());
    layout.setWidth(frame.width());
    layout.setNumberOfLines(0);
    rule.setFrame({frame.x(), frame.y(), frame.width(), std::ceil(layout.size().height) + 5});
}

// The badge is redrawn for every bind, even one for another menu. Such a bind stops there and
// leaves the model, the header and both lists as they were.
void PropsDayWelfare::bind(const std::string& menuId, const std::shared_ptr<VZJHPropsModel>& model) {
    showClaimedBadge();
    if (menuId != kMenuId) return;
    model_ = model;
    showHeader();
    fetch();
}

void PropsDayWelfare::fetch() {
    auto page = page_.lock();
    // Leaves before begin(), so a call without a page does not outdate the load that is running.
    if (!page) return;
    const auto viewModel = page->viewModel();
    // A reference into the page's data; the local page pointer keeps it valid until all three
    // requests have been started.
    const VZJSuperRoleModel& role = page->userInfo();
    // Only the latest load's replies fill the page: an older one that comes late
    // would show what the server held before.
    const PropsPageLoad::Token load = load_->begin();
    auto weak = weak_from_this();
    // The replies call this inside the main-queue block and not on arrival, because a newer load
    // may begin while the block waits in the queue.
    const auto current = [weak, load]() -> std::shared_ptr<PropsDayWelfare> {
        auto self = weak.lock();
        return self && self->load_->isCurrent(load) ? self : nullptr;
    };
    // Whether a part shows nothing yet: the balance, the games, the shop.
    const auto blank = [weak](auto part) {
        return [weak, part] {
            auto self = weak.lock();
            return self && part(*self);
        };
    };
    // The three requests do not wait for each other. Their replies may come in any order, and one
    // failing does not hold back the other two.
    viewModel->getShopCoinsWithUserInfo(
        role,
        [current](const base::Value& data) {
            base::Dispatch::main().async([current, data] {
                if (auto self = current()) self->bindCoins(data);
            });
        },
        load_->failure(load, blank([](const PropsDayWelfare& self) { return self.coinLabel_->text().empty(); })));
    // Each list keeps what it shows until its reply replaces it, so a fetch that
    // fails leaves it as it was.
    viewModel->getShopListWithUserInfo(
        role,
        [current](const std::vector<VZJHVoucherListModel>& games) {
            base::Dispatch::main().async([current, games] {
                auto self = current();
                if (!self) return;
                self->listArray_ = games;
                self->collectionView_->reloadData();
            });
        },
        load_->failure(load, blank([](const PropsDayWelfare& self) { return self.listArray_.empty(); })));
    // The array and the reload belong in the same main-queue block, so that the table never asks
    // for rows of a list it has not been told about.
    viewModel->getShopGiftListWithUserInfo(
        role,
        [current, landscape = landscape_](const std::vector<VZJHShopGiftModel>& gifts) {
            base::Dispatch::main().async([current, gifts, landscape] {
                auto self = current();
                if (!self) return;
                self->shopListArray_ = gifts;
                if (landscape) base::logf("self.shopListArray%@", static_cast<long>(gifts.size()));
                self->tableView_->reloadData();
            });
        },
        load_->failure(load, blank([](const PropsDayWelfare& self) { return self.shopListArray_.empty(); })));
}

// The balance is written before the stages are checked, so it updates even when they do not. The
// label then holds at least its prefix, so a later failed load no longer counts this part as
// blank.
void PropsDayWelfare::bindCoins(const base::Value& data) {
    // A balance that is no text or number (missing, null, a reply without data)
    // shows nothing after the colon.
    coinLabel_->setText("Vozu币:" + ZYRExend::zyr_safeString(base::find(data, "coins")));
    std::vector<base::Value> stages;
    // Entries that are not objects are dropped before counting: four objects and a null still make
    // four stages.
    for (const base::Value& entry : base::Json::array(data, "gift")) {
        if (entry.is_object()) stages.push_back(entry);
    }
    // With any other count the stages and the bar keep what they show, instead of being filled in
    // part.
    if (stages.size() != kStages) return;
    auto weak = weak_from_this();
    for (size_t i = 0; i < kStages; ++i) {
        VZDayChildBtn& stage = *numsArray_[i];
        // Held weakly because this object owns the stages, and a stage that held it strongly would
        // close a cycle.
        stage.setGetProgressBlocks([weak](double width) {
            if (auto self = weak.lock()) self->setProgress(width);
        });
        // Must precede getGiftStauts, whose argument is read from the model set here.
        stage.setCoinModel(VZJHShopCoinModel::fromJson(stages[i]));
        stage.getGiftStauts(static_cast<long>(stage.coinModel()->gift_status), i);
    }
}

// A stage that has had no coin reply yet counts as status 0, so a tap on it shows a tip and sends
// nothing.
void PropsDayWelfare::subBtnClick(const std::shared_ptr<VZDayChildBtn>& stage) {
    const int64_t status = stage->coinModel() ? stage->coinModel()->gift_status : 0;
    auto page = page_.lock();
    if (status == 1 && page) {
        // A tap that cannot begin a request ends here, so it neither sends a second one nor opens
        // the tip.
        if (!PropsTapRequest::begin(*stage)) return;
        // Picks both the request and the success text, so the two always match.
        const bool luxury = stage->tag() == kStageTag + VZDayChildBtn::kLuxuryStage;
        auto done = PropsTapRequest::success(page, stage, luxury ? kClaimed : kSignedIn, std::string(kMenuId));
        auto failed = PropsTapRequest::failure(page, stage, std::string(kMenuId));
        if (luxury) {
            page->viewModel()->shopLoopgiftWithUserInfo(page->userInfo(), done, failed);
        } else {
            page->viewModel()->shopSigninWithUserInfo(page->userInfo(), done, failed);
        }
        return;
    }
    auto tip = std::make_shared<VZFloatTipView>();
    // Without a model the tip is filled from a default one.
    tip->setCoinmodel(stage->coinModel().value_or(VZJHShopCoinModel{}));
    if (landscape_) {
        PropsTipPresenter::showBeside(page, *stage, tip, ui::DesignScale::landscapeScale());
    } else {
        PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer(kGiftScreen), *stage, tip, 20);
    }
}

// The confirm block copies the gift's id, so a shop list reloaded while the pop-up is open does
// not change what gets exchanged. The block holds the pop-up weakly, because the pop-up keeps the
// block.
void PropsDayWelfare::exchange(const VZJHShopGiftModel& gift) {
    auto popUp = std::make_shared<VZJHExchangeGiftView>();
    popUp->binData(gift);
    std::weak_ptr<VZJHExchangeGiftView> weakPopUp = popUp;
    popUp->setExchangeBlock([weak = weak_from_this(), weakPopUp, id = gift.ID.value_or("(null)")] {
        auto self = weak.lock();
        auto page = self ? self->page_.lock() : nullptr;
        if (!page) return;
        // A pop-up closed while its confirm waited has no button to hold.
        auto shown = weakPopUp.lock();
        std::weak_ptr<ui::Button> confirm = shown ? shown->sureBtn() : nullptr;
        // Only a pop-up that is still open can stop the request here; if it has closed since the
        // confirm, the exchange is sent all the same.
        if (shown && !PropsTapRequest::begin(*shown->sureBtn())) return;
        const auto close = [weakPopUp] {
            if (auto open = weakPopUp.lock()) open->dissmiss();
        };
        // Without a readable answer the server may have exchanged: the pop-up goes,
        // so that a second confirm cannot exchange again, and the page reloads.
        auto failed = [close, told = PropsTapRequest::failure(page, confirm, std::string(kMenuId))](
                          const std::optional<std::string>& message) {
            // Queued before told() runs, so the pop-up closes ahead of anything told() itself puts
            // on the main queue.
            base::Dispatch::main().async(close);
            told(message);
        };
        auto exchanged = [close, told = PropsTapRequest::success(page, confirm, kExchanged, std::string(kMenuId))](
                             const base::Value& data) {
            base::Dispatch::main().async(close);
            told(data);
        };
        // The last callback handles a refusal: it only ends the tap request on the confirm button
        // and leaves the pop-up open.
        page->viewModel()->shopExchangeWithUserInfo(
            page->userInfo(), id, exchanged, failed,
            [confirm] { base::Dispatch::main().async([confirm] { PropsTapRequest::end(confirm); }); });
    });
    popUp->show();
}

long PropsDayWelfare::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(shopListArray_.size()); }

std::shared_ptr<ui::TableViewCell> PropsDayWelfare::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<VZJHShopGiftCoinCell>(
        tableView.dequeueReusableCell(VZJHShopGiftCoinCell::kReuseIdentifier, indexPath));
    // An index outside the array returns the row without binding it.
    if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= shopListArray_.size()) return row;
    // A copy, because the handler below outlives this call and shopListArray_ may be replaced
    // before the tap. Setting the handler on every bind also gives a reused row its new gift.
    const VZJHShopGiftModel gift = shopListArray_[static_cast<size_t>(indexPath.row)];
    row->binShopData(gift);
    row->setEventHandlerBlock([weak = weak_from_this(), gift](long, const std::any&) {
        if (auto self = weak.lock()) self->exchange(gift);
    });
    return row;
}

long PropsDayWelfare::numberOfItemsInSection(ui::CollectionView&, long) { return static_cast<long>(listArray_.size()); }

std::shared_ptr<ui::CollectionViewCell> PropsDayWelfare::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                               const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VZVoucherRecommendCell>(
        collectionView.dequeueReusableCell(VZVoucherRecommendCell::kReuseIdentifier, indexPath));
    const auto item = static_cast<size_t>(indexPath.item());
    // A negative index turns into a huge value in the cast to size_t, so this one comparison
    // covers both ends.
    if (!cell || item >= listArray_.size()) return cell;
    if (auto page = page_.lock()) cell->setUserInfo(page->userInfo());
    // The flag is true just for the first portrait card, the same one that sizeForItemAtIndexPath
    // makes wide; change the two conditions together.
    cell->binModel(listArray_[item], !landscape_ && item == 0);
    return cell;
}

// Landscape cards all take the size set in drawIt. In portrait the first card is 288 wide, the
// full width of the list, and the others are 140.
ui::Size PropsDayWelfare::sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout& layout,
                                                 const ui::IndexPath& indexPath) {
    if (landscape_) return layout.itemSize();
    return s(indexPath.item() == 0 ? ui::Rect{0, 0, 288, 100} : ui::Rect{0, 0, 140, 100}).size;
}
