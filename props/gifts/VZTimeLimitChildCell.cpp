/*
 * Shows one pack as a row and turns taps on it into tips, picks and a buy event. A bind copies the
 * pack into the row, derives the slots from it and lays out one button per slot; a tap then works
 * from that copy. A pick is written into the copy's temporaryDic, keyed by the slot's tag as text,
 * and passed up through the select block, while the buy reads the same map for its remarks.
 * Drawing fixes the orientation and has to come before the first bind.
 */
#include "props/gifts/VZTimeLimitChildCell.h"

#include <algorithm>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/core/PropsOverlay.h"
#include "props/gifts/VZJHOptionalGiftView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHFixButton.h"

namespace {

constexpr char kPlusImage[] = "VADUVIVO.bundle/gifts/time_addimg";
// The screen type whose portrait container hosts the tips: the discount screen.
constexpr char kDiscountScreen[] = "3";

size_t countOf(const std::optional<std::vector<StateItems>>& gifts) {
    return gifts ? gifts->size() : 0;
}

// Despite the field's name, 1 marks the pack whose optional gifts the player picks; with other
// values they are shown as they are.
bool picks(const TLList& pack) {
    return pack.is_all_fixed == 1;
}

size_t chosenCount(const TLList& pack) {
    return pack.temporaryDic ? pack.temporaryDic->size() : 0;
}

}  // namespace

VZTimeLimitChildCell::VZTimeLimitChildCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

// Puts the fixed gifts first, then the optional part, an order binData relies on when it takes
// each index from the fixed count up as optional. For example, 2 fixed gifts, optional_num 3 and 2
// options give min(3, 2) = 2 picks, so four slots with the tags 0, 0, 100 and 101.
std::vector<VZTimeLimitChildCell::Slot> VZTimeLimitChildCell::slotsOf(const TLList& pack) {
    std::vector<Slot> slots;
    // Taken by value, because state is set on the copy and the pack stays as it was. State 1 is
    // what makes a tap show the item tip.
    for (StateItems gift : pack.fixed_gift.value_or(std::vector<StateItems>{})) {
        gift.state = 1;
        slots.push_back({gift, 0});
    }
    if (!picks(pack)) {
        for (StateItems gift : pack.optional_gift.value_or(std::vector<StateItems>{})) {
            gift.state = 1;
            slots.push_back({gift, 0});
        }
        return slots;
    }
    // A pack offers no more picks than it has options to pick from, whatever
    // optional_num says: each pick is a slot and a button.
    const int64_t picksOffered = std::min<int64_t>(pack.optional_num, static_cast<int64_t>(countOf(pack.optional_gift)));
    for (int64_t i = 0; i < picksOffered; ++i) {
        const int tag = kFirstOptionalTag + static_cast<int>(i);
        Slot slot{std::nullopt, tag};
        // Before the first pick there is no map and each pick slot holds an empty gift with state
        // 3. Once the map exists, a slot without an entry has no gift at all, and binData gives
        // its button a default StateItems.
        if (!pack.temporaryDic) {
            StateItems empty;
            empty.state = 3;
            slot.gift = empty;
        } else if (auto chosen = pack.temporaryDic->find(std::to_string(tag)); chosen != pack.temporaryDic->end()) {
            slot.gift = chosen->second;
        }
        slots.push_back(slot);
    }
    return slots;
}

// A good_id of 55 with gift a in slot 100 and gift b in slot 101 gives "55|a|b". A missing id or
// mid is written as "(null)", so each chosen gift keeps its place.
std::string VZTimeLimitChildCell::remarksOf(const TLList& pack) {
    std::string remarks = pack.good_id.value_or("(null)");
    if (!pack.temporaryDic) return remarks;
    // The map orders its keys as text, where "1000" comes before "101", so the keys are sorted as
    // numbers. The pointers lead into the pack's own map and hold only during this call.
    std::vector<std::pair<int64_t, const Optional_Gift*>> chosen;
    for (const auto& [key, gift] : *pack.temporaryDic) chosen.emplace_back(base::integerValue(key), &gift);
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : chosen) remarks += "|" + entry.second->mid.value_or("(null)");
    return remarks;
}

double VZTimeLimitChildCell::s(double v) const {
    return landscape_ ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

ui::Rect VZTimeLimitChildCell::s(const ui::Rect& r) const {
    return landscape_ ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

void VZTimeLimitChildCell::setupCell() {
    drawIt();
}

void VZTimeLimitChildCell::drawIt() {
    // Read once and kept: both s() helpers and the layout in binData follow this value, so that
    // the slots match the frames made here.
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    auto content = contentView();
    bgPorView_ = std::make_shared<ui::ImageView>(s({0, 20, 325, 78}));
    bgPorView_->setImage(ui::Image::named("VADUVIVO.bundle/portrait/bg_portime"));
    bgPorView_->setUserInteractionEnabled(true);
    bgPorView_->setHidden(landscape_);
    content->addSubview(bgPorView_);
    titleBgImage_ = std::make_shared<ui::ImageView>(s({0, 0, 169, 20}));
    titleBgImage_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/time_titlebg"));
    content->addSubview(titleBgImage_);
    giftNameLabel_ = std::make_shared<ui::Label>(s({10, 0, 200, 20}));
    giftNameLabel_->setTextColor(ui::Color::rgb(85, 53, 61));
    giftNameLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", s(12)));
    titleBgImage_->addSubview(giftNameLabel_);
    buyBtn_ = std::make_shared<ui::Button>(s(landscape_ ? ui::Rect{378, 36, 78, 30} : ui::Rect{262, 36, 58, 26}));
    buyBtn_->titleLabel()->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)));
    buyBtn_->setTitleColor(ui::Color::white());
    buyBtn_->addTarget([this](ui::Control&) { buyBtnClick(); }, ui::kControlEventTouchUpInside);
    content->addSubview(buyBtn_);
    fixView_ = std::make_shared<ui::ItemScrollView>(s(landscape_ ? ui::Rect{0, 28, 378, 65} : ui::Rect{5, 28, 252, 65}));
    fixView_->setShowsHorizontalScrollIndicator(false);
    fixView_->setContentSize({s(landscape_ ? 378 : 252), 64});
    content->addSubview(fixView_);
}

void VZTimeLimitChildCell::binData(const TLList& pack) {
    // Counted before anything else changes, which voids the choice of a chooser still open for the
    // earlier bind.
    ++bindCount_;
    listModel_ = pack;
    giftNameLabel_->setText(pack.gift_name.value_or(""));
    const ui::Font titleFont = ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14));
    if (pack.is_buy == 1) {
        PropsGiftLooks::setGrey(*buyBtn_, ui::AttributedString("已购买", ui::TextAttributes().withFont(titleFont).withForegroundColor(
                                                                          ui::Color::rgb(101, 80, 46))));
    } else {
        PropsGiftLooks::setActive(*buyBtn_, "购 买", titleFont);
    }

    slots_ = slotsOf(pack);
    const size_t fixedCount = countOf(pack.fixed_gift);
    const double step = s(landscape_ ? 56 : 45);
    // In portrait design points with 2 fixed gifts, the slots start at 0 and 45 and the first
    // optional one at 2 * 45 + 20 = 110. The plus then starts at 45 + 40 + 5 = 90 and ends at 104,
    // inside the gap. Without fixed gifts there is neither gap nor plus.
    const double shift = fixedCount > 0 ? s(landscape_ ? 55 : 20) : 0;
    const auto frameOf = [this, fixedCount, step, shift](size_t k) {
        const bool optional = k >= fixedCount;
        return ui::Rect{step * static_cast<double>(k) + (optional ? shift : 0), landscape_ ? 0 : s(5),
                        s(landscape_ ? 50 : 40), s(65)};
    };
    // A row bound earlier to a pack with fixed gifts would otherwise keep its plus when the next
    // pack has none.
    if (plus_) plus_->removeFromSuperview();
    fixButtons_.show(
        *fixView_, slots_.size(),
        PropsPrizeButtons<VZJHFixButton>::tappable(
            [this](const std::shared_ptr<VZJHFixButton>& tapped) { clickFixedBtn(tapped); }),
        frameOf,
        [this](VZJHFixButton& button, size_t k) {
            const Slot& slot = slots_[k];
            button.setModel(slot.gift ? *slot.gift : StateItems{});
            button.setTag(slot.tag);
        });
    if (fixedCount > 0) {
        if (!plus_) {
            plus_ = std::make_shared<ui::ImageView>();
            plus_->setImage(ui::Image::named(kPlusImage));
        }
        const ui::Rect last = frameOf(fixedCount - 1);
        plus_->setFrame({last.maxX() + s(landscape_ ? 21 : 5), last.y() + s(landscape_ ? 16 : 12), s(14), s(14)});
        fixView_->addSubview(plus_);
    }
    // Four slots, two of them fixed, need 20 + 4 * 45 = 200 portrait points, which fit the 252
    // wide strip; from six such slots on (290) the strip scrolls.
    fixView_->setContentSize({shift + step * static_cast<double>(slots_.size()), s(65)});
}

const std::shared_ptr<VZJHOptionalGiftView>& VZTimeLimitChildCell::propsView() {
    if (!propsView_) propsView_ = std::make_shared<VZJHOptionalGiftView>();
    return propsView_;
}

void VZTimeLimitChildCell::clickFixedBtn(const std::shared_ptr<VZJHFixButton>& button) {
    if (!listModel_) return;
    const TLList& pack = *listModel_;
    // Compared with the number of options, not of slots: with 3 options and 2 filled slots, a tap
    // on a filled slot still opens the chooser, offering the third.
    if (picks(pack) && chosenCount(pack) == countOf(pack.optional_gift)) {
        propsMessageOverlay().showError(kNoMoreOptions);
        return;
    }
    const std::optional<StateItems>& gift = button->model();
    if (gift && gift->state == 1) {
        showTip(button);
        return;
    }
    std::vector<Optional_Gift> offered;
    for (const Optional_Gift& option : pack.optional_gift.value_or(std::vector<Optional_Gift>{})) {
        // Options are matched by mid, so those sharing a mid leave the offer together. The gift in
        // the tapped slot is in the map too and is not offered again.
        const bool chosen = pack.temporaryDic && std::any_of(pack.temporaryDic->begin(), pack.temporaryDic->end(),
                                                             [&option](const auto& entry) {
                                                                 return entry.second.mid == option.mid;
                                                             });
        if (!chosen) offered.push_back(option);
    }
    // Taken now, because a later bind may give the button another tag. The text, such as "101", is
    // the key slotsOf looks up.
    const std::string slotKey = std::to_string(button->tag());
    std::weak_ptr<VZJHFixButton> weakButton = button;
    auto& chooser = propsView();
    chooser->setGiftArray(offered);
    // The chooser lies on the key window and may outlive the row, or see the row
    // bound to another pack while it is open (the offers' countdown ends and the
    // page binds again): the choice counts only for the bind it was opened for.
    chooser->setChooseBlock([weakRow = weak_from_this(), weakButton, slotKey, bind = bindCount_](const Optional_Gift& choice) {
        auto row = std::static_pointer_cast<VZTimeLimitChildCell>(weakRow.lock());
        if (!row || row->bindCount_ != bind) return;
        Optional_Gift chosen = choice;
        // State 2 instead of 1 keeps the slot open to change: the next tap on it goes on towards
        // the chooser, not to the item tip.
        chosen.state = 2;
        if (auto tapped = weakButton.lock()) tapped->setModel(chosen);
        auto& pack = row->listModel_;
        if (!pack) return;
        if (!pack->temporaryDic) pack->temporaryDic.emplace();
        (*pack->temporaryDic)[slotKey] = chosen;
        // Comes last, since the block may bind this row again and so replace listModel_.
        if (row->selectBlock_) row->selectBlock_(*pack->temporaryDic);
    });
    chooser->show();
}

// The button must have a model, which is read here without a check; clickFixedBtn calls this only
// after finding one with state 1.
void VZTimeLimitChildCell::showTip(const std::shared_ptr<VZJHFixButton>& button) const {
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setModel(*button->model());
    if (ui::DesignScale::statusBarIsLandscape()) {
        PropsTipPresenter::showBeside(PropsTipPresenter::enclosingPage(button), *button, tip,
                                      ui::DesignScale::landscapeScale());
    } else {
        PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer(kDiscountScreen), *button, tip, 20);
    }
}

void VZTimeLimitChildCell::buyBtnClick() {
    if (!listModel_) return;
    const TLList& pack = *listModel_;
    if (picks(pack) && static_cast<int64_t>(chosenCount(pack)) < pack.optional_num) {
        propsMessageOverlay().showError(kChooseFirst);
        return;
    }
    if (!eventHandlerBlock_) return;
    // The remarks come from the row's own copy of the pack, which already holds the picks made
    // since the bind.
    eventHandlerBlock_(PropsEventBuy, base::Value{{"remarks", remarksOf(pack)},
                                                  {"good_id", pack.good_id.value_or("")},
                                                  {"money", pack.gift_money.value_or("")},
                                                  {"title", pack.gift_name.value_or("")}});
}
