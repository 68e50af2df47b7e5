/*
 * Lays out the card-flip gift page from a frame table picked by orientation, then keeps it in step
 * with the model it is bound to. drawIt builds the views and has to run before the first bind,
 * because binDataWithEvent writes to labels and buttons without checking them. Binding stores the
 * model; counts, streaks, prizes and texts are then read from it on demand through small accessors
 * that turn missing parts into zero or null. After drawIt, setSelectButtons alone changes the
 * chosen kind. Taps lead to the game or the shop, whose callbacks hold the page weakly and return
 * as page events.
 */
#include "props/games/LuckyCard.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/games/GameImages.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZJHVoucherRuleView.h"

namespace {

using GameImages::image;
using GameImages::imageView;

// The frames of one orientation, in design points.
struct Frames {
    // Fields are filled by position in the two tables below, so a new or moved field needs the
    // same change in both. The frames of baijinLabel, zhizunLabel, addimge and buyButton are
    // relative to countsBg; the others are relative to the page.
    ui::Rect countsBg, baijinLabel, zhizunLabel, addimge, buyButton;
    ui::Rect baijinButton, baijinChoose, zhizunButton, zhizunChoose;
    ui::Rect startBtn, starttips, giftItemBg, progresstips, progressBg, fixBtn, ruleBtn;
    const char* startImage;
    const char* ruleImage;
};

const Frames kLandscapeFrames{{335, 46, 140, 20},   {5, 0, 60, 20},       {60, 0, 60, 20},
                              {118, 0, 20, 20},     {0, 0, 140, 20},      {20, 108, 107, 188},
                              {3, 94, 138, 216},    {363, 108, 107, 188}, {345, 94, 138, 216},
                              {205, 150, 85, 85},   {195, 235, 110, 10},  {110, 250, 260, 58},
                              {110, 313, 260, 15},  {110, 333, 260, 10},  {375, 321, 38, 38},
                              {0, 330, 72, 18},     "gifts/card_start",   "gifts/card_rulebg"};
const Frames kPortraitFrames{{230, 35, 120, 20},  {5, 0, 50, 20},      {55, 0, 50, 20},
                             {98, 0, 20, 20},     {0, 0, 120, 20},     {50, 104, 107, 188},
                             {32, 90, 138, 216},  {214, 104, 107, 188}, {196, 90, 138, 216},
                             {138, 392, 92, 30},  {0, 300, 365, 10},   {50, 322, 260, 58},
                             {0, 428, 365, 15},   {35, 450, 265, 10},  {300, 435, 38, 38},
                             {273, 3, 72, 18},    "portrait/card_start", "portrait/card_rulebg"};

// These frames serve both the small prizes in the strip and the grand prize beside the streak bar.
constexpr char kPlatinumFrame[] = "gifts/card_frame_baiijin";
constexpr char kSupremeFrame[] = "gifts/card_frame_zhizun";

std::shared_ptr<ui::Label> tipLabel(ui::Rect frame, const ui::Font& font, const std::string& text) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(font);
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(text);
    return label;
}

}  // namespace

// The orientation is fixed per instantiation, so the page scales the same way for its whole life.
// A braced list of four numbers picks the Rect overload below, a single number this one.
template <class Base>
double LuckyCard<Base>::s(double v) {
    return kLandscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

template <class Base>
ui::Rect LuckyCard<Base>::s(const ui::Rect& r) {
    return kLandscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

template <class Base>
void LuckyCard<Base>::drawIt() {
    Base::drawIt();
    const Frames& f = kLandscape ? kLandscapeFrames : kPortraitFrames;
    // Portrait has no title picture, so luckyImageView_ stays null there and callers of
    // luckyImageView() must expect that.
    if constexpr (kLandscape) {
        luckyImageView_ = imageView("gifts/bg_luckycardtitle", s({0, 8, 230, 68}));
        this->addSubview(luckyImageView_);
    }
    countsBgView_ = imageView("gifts/card_countbg", s(f.countsBg));
    // The buy button is a child of this picture, so the picture itself has to let touches through
    // to it.
    countsBgView_->setUserInteractionEnabled(true);
    baijinLabel_ = std::make_shared<ui::Label>(s(f.baijinLabel));
    zhizunLabel_ = std::make_shared<ui::Label>(s(f.zhizunLabel));
    for (const auto& label : {baijinLabel_, zhizunLabel_}) {
        label->setFont(ui::Font::boldSystemFont(12));
        label->setTextColor(ui::Color::white());
        countsBgView_->addSubview(label);
    }
    addimge_ = imageView("gifts/card_buybg", s(f.addimge));
    countsBgView_->addSubview(addimge_);
    // The button spans the whole count strip (140 by 20 on a 140 by 20 strip in landscape, 120 by
    // 20 in portrait), so a tap on either count opens the shop, not just one on the plus picture.
    buyButton_ = std::make_shared<ui::Button>(s(f.buyButton));
    buyButton_->setAccessibilityIdentifier("LuckyCard.buyButton");
    // The handlers capture a plain this: the page owns its buttons, and a shared pointer here
    // would make a cycle that keeps the page alive.
    buyButton_->addTarget([this](ui::Control&) { buyButtonClick(); }, ui::kControlEventTouchUpInside);
    countsBgView_->addSubview(buyButton_);
    this->addSubview(countsBgView_);

    ruleBtn_ = std::make_shared<ui::Button>(s(f.ruleBtn));
    ruleBtn_->setBackgroundImage(image(f.ruleImage));
    ruleBtn_->addTarget([this](ui::Control&) { rulebuttonClick(); }, ui::kControlEventTouchUpInside);
    // Portrait adds the rule button now, below the views that follow; landscape adds it at the
    // very end, above them.
    if constexpr (!kLandscape) this->addSubview(ruleBtn_);

    auto card = [this](const char* picture, ui::Rect frame) {
        auto button = std::make_shared<ui::Button>(frame);
        button->setBackgroundImage(image(picture));
        // Both cards share one handler, which tells them apart by the address of the sender.
        button->addTarget([this](ui::Control& sender) { cardButtonClick(static_cast<ui::Button&>(sender)); },
                          ui::kControlEventTouchUpInside);
        return button;
    };
    baijinButton_ = card("gifts/card_baijin", s(f.baijinButton));
    baijinChooseImage_ = imageView("gifts/card_choosebg", s(f.baijinChoose));
    zhizunButton_ = card("gifts/card_zhizun", s(f.zhizunButton));
    zhizunChooseImage_ = imageView("gifts/card_choosebg", s(f.zhizunChoose));
    // The pointers start with empty frames because theirs derive from the card frames in the loop
    // below.
    baijinpointImage_ = imageView("gifts/card_choosepointbg", {});
    zhizunpointImage_ = imageView("gifts/card_choosepointbg", {});
    for (auto [pointer, button] : {std::pair{baijinpointImage_, baijinButton_}, {zhizunpointImage_, zhizunButton_}}) {
        // The card frame is already scaled, so only the offsets go through s. In design points the
        // landscape platinum card at (20, 108) puts its pointer at (106, 174), 60 by 55 in size.
        const ui::Rect c = button->frame();
        pointer->setFrame({c.minX() + s(86), c.minY() + s(66), s(60), s(55)});
    }
    this->addSubview(baijinButton_);
    this->addSubview(baijinChooseImage_);
    this->addSubview(zhizunButton_);
    this->addSubview(zhizunChooseImage_);
    this->addSubview(baijinpointImage_);
    this->addSubview(zhizunpointImage_);

    startBtn_ = std::make_shared<ui::Button>(s(f.startBtn));
    startBtn_->setBackgroundImage(image(f.startImage));
    startBtn_->setAccessibilityIdentifier("LuckyCard.startBtn");
    startBtn_->addTarget([this](ui::Control&) { startButtonClick(); }, ui::kControlEventTouchUpInside);
    this->addSubview(startBtn_);
    starttips_ = tipLabel(s(f.starttips), ui::Font::systemFont(s(8)), "翻牌猜中后可获得指定奖励");
    this->addSubview(starttips_);
    giftItemBg_ = imageView("gifts/card_itembg", s(f.giftItemBg));
    this->addSubview(giftItemBg_);
    progresstips_ = tipLabel(s(f.progresstips), ui::Font::boldSystemFont(s(10)),
                             "猜中后可继续投注，连续猜中3次可获得终极大奖");
    this->addSubview(progresstips_);
    progressBg_ = imageView("gifts/card_processbg", s(f.progressBg));
    const double barWidth = progressBg_->width();
    // The bar starts at full width and keeps it until setSelectButtons sizes it to the streak.
    progressImg_ = imageView("gifts/card_process", {0, 0, barWidth, progressBg_->height()});
    progressBg_->addSubview(progressImg_);
    for (int i = 1; i <= 3; ++i) {
        // Each circle ends where its third of the bar ends: on a bar 240 wide they start at 68,
        // 148 and 228 and end at 80, 160 and 240. The 12 is not scaled, neither as size nor as
        // offset.
        progressBg_->addSubview(imageView("gifts/card_process_circle", {barWidth / 3 * i - 12, 0, 12, 12}));
    }
    this->addSubview(progressBg_);
    fixBtn_ = std::make_shared<VZJHPropsButton>(s(f.fixBtn));
    // This button only displays the grand prize of the chosen kind; setSelectButtons fills in its
    // model and frame.
    fixBtn_->setUserInteractionEnabled(false);
    fixBtn_->name()->setHidden(true);
    this->addSubview(fixBtn_);
    if constexpr (kLandscape) this->addSubview(ruleBtn_);

    // Platinum is the starting choice. It has to agree with the initial isChoosebj_ of 1 and
    // isChoosezz_ of 0, since cardButtonClick reads those while startButtonClick reads the
    // selected state.
    baijinButton_->setSelected(true);
    zhizunChooseImage_->setHidden(true);
    zhizunpointImage_->setHidden(true);
    // Placeholder counts until the first bind replaces them, picture size included.
    showCount(*baijinLabel_, "gifts/card_count_baijin", {0, 0, s(12), s(12)}, " X0");
    showCount(*zhizunLabel_, "gifts/card_count_zhizun", {0, 0, s(12), s(12)}, " X0");
    // The hidden pointer is animated as well, because a later choice only toggles visibility and
    // starts no animation.
    animatePointer(*baijinpointImage_, *baijinButton_);
    animatePointer(*zhizunpointImage_, *zhizunButton_);
}

// Replaces the whole text of the label, so repeated calls do not pile up pictures.
template <class Base>
void LuckyCard<Base>::showCount(ui::Label& label, const char* picture, ui::Rect bounds, const std::string& text) {
    ui::AttributedString count;
    count.append(ui::AttributedString::withAttachment({image(picture), bounds}));
    count.append(ui::AttributedString(text));
    label.setAttributedText(count);
}

template <class Base>
void LuckyCard<Base>::animatePointer(ui::ImageView& pointer, const ui::Button& card) {
    const ui::Rect c = card.frame();
    ui::LayerAnimation nudge;
    nudge.keyPath = "position";
    // The positions are absolute within the page, not offsets from the pointer, so they have to be
    // computed from the card's current frame. In design points the landscape platinum card at (20,
    // 108) gives a move from (128, 203) to (133, 208).
    nudge.fromValue = {c.minX() + s(108), c.minY() + s(95)};
    nudge.toValue = {c.minX() + s(113), c.minY() + s(100)};
    nudge.duration = 0.3;
    nudge.repeatCount = ui::LayerAnimation::kRepeatForever;
    pointer.layer().addAnimation(nudge, "positionAnimation");
}

template <class Base>
void LuckyCard<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data, long) {
    // The model is replaced before anything is read, as the accessors used below all look at
    // model_. Without a model the page still binds: counts and streaks read 0 and the prize strip
    // ends up empty.
    model_ = PropsPageCell::modelFor<VZJHLuckFlopModel>(menuId, data);
    // The branch not taken is never instantiated, so each may call accessors that the other base
    // class need not have.
    if constexpr (kLandscape) {
        this->titleLeftLine()->setHidden(true);
        this->titleBottomLine()->setHidden(true);
    } else {
        this->titleLabel()->setText(model_ && model_->title ? *model_->title : "");
        this->dayGiftImage()->setHidden(true);
    }
    const ui::Rect bounds{0, -s(3), s(16), s(16)};
    // The cast matches %lld on platforms where int64_t is long rather than long long.
    showCount(*baijinLabel_, "gifts/card_count_baijin", bounds, base::format(" x %lld", (long long)coins(true)));
    showCount(*zhizunLabel_, "gifts/card_count_zhizun", bounds, base::format(" x %lld", (long long)coins(false)));

    const int64_t p = platinumStreak(), z = supremeStreak();
    // A running streak dictates the choice: with p = 0 and z = 2 the page switches to supreme even
    // if platinum was selected. With no streak, or with both running, the last branch keeps the
    // user's choice across a reload. It still calls setSelectButtons, because the grand prize and
    // the bar have to follow the new model.
    if (p >= 1 && z == 0) {
        setSelectButtons(baijinButton_.get());
    } else if (p == 0 && z >= 1) {
        setSelectButtons(zhizunButton_.get());
    } else {
        setSelectButtons(zhizunButton_->isSelected() ? zhizunButton_.get() : baijinButton_.get());
    }
    animatePointer(*baijinpointImage_, *baijinButton_);
    animatePointer(*zhizunpointImage_, *zhizunButton_);
    bindItems();
}

// Rebuilds the prize strip from scratch on each bind. The old views go first, so a model without
// configuration leaves the strip empty instead of showing the previous prizes.
template <class Base>
void LuckyCard<Base>::bindItems() {
    const auto old = giftItemBg_->subviews();  // a copy: removing changes the list
    for (const auto& view : old) view->removeFromSuperview();
    const LFConfig* config = this->config();
    std::vector<Items> entries;
    for (const auto* list : {config ? &config->bj_items : nullptr, config ? &config->zz_items : nullptr}) {
        if (!list || !*list) continue;
        // At most two prizes per kind are taken, platinum first: lists of 5 and 3 entries give 2 +
        // 2 = 4.
        for (size_t i = 0; i < std::min<size_t>(2, (*list)->size()); ++i) entries.push_back((**list)[i]);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // In design points four prizes start at 30, 80, 130 and 180, so the last one ends at 230,
        // inside the strip's width of 260.
        auto button = std::make_shared<VZJHPropsButton>(s({30 + 50.0 * double(i), 10, 50, 65}));
        button->setUserInteractionEnabled(false);
        button->setModel(entries[i]);
        button->name()->setHidden(true);
        button->iconBg()->setImage(image(i < 2 ? kPlatinumFrame : kSupremeFrame));
        giftItemBg_->addSubview(button);
    }
}

// Every visible sign of the choice is set here together: selected state, highlight, pointer, grand
// prize, bar and the two flags. Changing one of them elsewhere would let the page show one kind
// and start the other.
template <class Base>
void LuckyCard<Base>::setSelectButtons(const ui::Button* card) {
    const bool platinum = card == baijinButton_.get();
    baijinButton_->setSelected(platinum);
    zhizunButton_->setSelected(!platinum);
    baijinChooseImage_->setHidden(!platinum);
    baijinpointImage_->setHidden(!platinum);
    zhizunChooseImage_->setHidden(platinum);
    zhizunpointImage_->setHidden(platinum);
    fixBtn_->iconBg()->setImage(image(platinum ? kPlatinumFrame : kSupremeFrame));
    const LFConfig* config = this->config();
    const std::optional<Items>* prize = config ? (platinum ? &config->bj_items_curr : &config->zz_items_curr) : nullptr;
    // An empty Items overwrites the prize of the kind shown before when the new one has none.
    fixBtn_->setModel(prize && *prize ? **prize : Items{});
    // A streak beyond the three guesses a grand prize takes would overrun the bar.
    const int64_t streak = std::clamp<int64_t>(platinum ? platinumStreak() : supremeStreak(), 0, 3);
    const ui::Rect bar = progressBg_->frame();
    // Each guess fills a third: on a bar 240 wide a streak of 2 gives 160, and a streak of 5 is
    // clamped to 3 and gives the full 240.
    progressImg_->setFrame({0, 0, bar.width() / 3 * double(streak), bar.height()});
    isChoosebj_ = platinum ? 1 : 0;
    isChoosezz_ = platinum ? 0 : 1;
}

template <class Base>
void LuckyCard<Base>::cardButtonClick(const ui::Button& card) {
    const bool platinum = &card == baijinButton_.get();
    // The streak checks come before the start shortcut, so a refused card neither switches nor
    // starts. With a platinum streak of 2 and no supreme one, a tap on supreme ends here, while a
    // tap on platinum goes on to startButtonClick.
    if (platinum && supremeStreak() > 0) return;
    if (!platinum && platinumStreak() > 0) return;
    if ((platinum && isChoosebj_ == 1) || (!platinum && isChoosezz_ == 1)) {
        startButtonClick();
        return;
    }
    setSelectButtons(&card);
}

template <class Base>
void LuckyCard<Base>::startButtonClick() {
    const bool platinum = baijinButton_->isSelected();
    // A running streak needs no token: 0 tokens with a streak of 1 opens the game, 0 tokens with
    // no streak opens the shop.
    if (coins(platinum) == 0 && (platinum ? platinumStreak() : supremeStreak()) == 0) {
        openShop();
        return;
    }
    openGame();
}

template <class Base>
void LuckyCard<Base>::openGame() {
    auto game = std::make_shared<VZJHThumbCardView>();
    game->setUserInfo(this->userInfo());
    game->setViewModel(this->viewModel());
    game->setBj_progress_bar(platinumStreak());
    game->setZz_progress_bar(supremeStreak());
    game->startWithType(baijinButton_->isSelected() ? 1 : 0);
    // The menu id is copied when the game opens, so the reload asks for the menu played even if
    // the page is bound to another model meanwhile.
    const std::string menuId = model_ && model_->menu_id ? *model_->menu_id : "";
    game->setFlopBlock([weak = this->weak_from_this(), menuId] {
        // The game may outlive the page; if the page has gone, the flop reply is dropped here.
        if (auto self = std::static_pointer_cast<LuckyCard>(weak.lock())) self->sendEvent(PropsEventReload, menuId);
    });
    game->show();
}

template <class Base>
void LuckyCard<Base>::buyButtonClick() {
    openShop();
}

template <class Base>
void LuckyCard<Base>::openShop() {
    auto shop = std::make_shared<VZJHBuyLuckFlopView>();
    auto weak = this->weak_from_this();
    shop->setBuyBlock([weak](unsigned long index) {
        auto self = std::static_pointer_cast<LuckyCard>(weak.lock());
        // The model is read at the tap, not when the shop opened, so a purchase uses the list of
        // the latest bind. The index is unsigned, so one upper bound keeps it within kPacks.
        if (!self || index > 3 || !self->model_ || !self->model_->menu_info || !self->model_->menu_info->list) return;
        // The order has to match the button order in VZJHBuyLuckFlopView::buyButtonClick: index 2,
        // the first supreme button, looks for a supreme pack with money "10".
        static const std::pair<const char*, const char*> kPacks[] = {
            {kPlatinumTitle, "1"}, {kPlatinumTitle, "10"}, {kSupremeTitle, "10"}, {kSupremeTitle, "100"}};
        const auto& [title, money] = kPacks[index];
        // One tap buys one pack: the first that matches, however many do.
        for (const LFList& pack : *self->model_->menu_info->list) {
            // Both fields are compared as exact text, so "10.0" does not match "10", and a pack
            // lacking either field matches nothing. Without a match no event is sent.
            if (pack.title == title && pack.money == money) {
                self->buyWithListModel(pack);
                return;
            }
        }
    });
    const LFConfig* config = this->config();
    // The shop gets the rules as they are now; a later bind of the page does not pass new ones to
    // an open shop.
    shop->setRuleArray(config && config->online_time_rules ? *config->online_time_rules : std::vector<LFTime_rules>{});
    shop->setGetBlock([weak] {
        if (auto self = std::static_pointer_cast<LuckyCard>(weak.lock())) {
            self->sendEvent(PropsEventReload, std::string(kMenuId));
        }
    });
    shop->setUserInfo(this->userInfo());
    shop->setViewModel(this->viewModel());
    shop->show();
}

template <class Base>
void LuckyCard<Base>::buyWithListModel(const LFList& pack) {
    // The pack's id goes out under both keys, and absent fields are sent as empty strings rather
    // than left out.
    const std::string id = pack.ID.value_or("");
    this->sendEvent(PropsEventBuy, base::Value{{"remarks", id},
                                               {"good_id", id},
                                               {"money", pack.money.value_or("")},
                                               {"title", pack.title.value_or("")}});
}

template <class Base>
void LuckyCard<Base>::rulebuttonClick() {
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    const LFConfig* config = this->config();
    // Without rules the view still opens, with an empty text.
    rules->setContentString(config && config->rules ? *config->rules : "");
    rules->show();
}

// The pointer leads into model_, so fetch it anew after a bind instead of keeping it.
template <class Base>
const LFConfig* LuckyCard<Base>::config() const {
    return model_ && model_->menu_info && model_->menu_info->config ? &*model_->menu_info->config : nullptr;
}

// No configuration reads as no streak, so it neither blocks the other card nor forces a choice.
template <class Base>
int64_t LuckyCard<Base>::platinumStreak() const {
    return config() ? config()->bj_progress_bar : 0;
}

template <class Base>
int64_t LuckyCard<Base>::supremeStreak() const {
    return config() ? config()->zz_progress_bar : 0;
}

template <class Base>
int64_t LuckyCard<Base>::coins(bool platinum) const {
    // Missing coin data counts as 0 tokens, which sends a start without a streak to the shop.
    if (!model_ || !model_->menu_info || !model_->menu_info->coin) return 0;
    return platinum ? model_->menu_info->coin->bj_coin : model_->menu_info->coin->zz_coin;
}

// The member definitions live in this source file, so each base class in use has to be
// instantiated here; a further one without its own line would fail to link.
template class LuckyCard<VZRightViewCell>;
template class LuckyCard<VZPorContentGiftCell>;
