/*
 * Shows those entries of the page's model that a separate request names, in the order of the
 * reply. Binding stores the model and calls loadEntries; the reply reaches showEntries on the main
 * queue, which records the chosen entries as indices in shown_ and the list they refer to in
 * shownModel_. Landscape binds a fixed set of cards, portrait reloads a table whose rows come from
 * Rows, and both go through bindCard. That also starts an entry's countdown, whose ticks find
 * their way back to the cards by key.
 */
#include "props/mall/SponsorVIPProps.h"

#include <unordered_map>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "props/mall/MallEntry.h"
#include "props/mall/VZPorSponsorItemsCell.h"
#include "props/mall/VZSponsorItemsView.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageLoad.h"
#include "props/screens/PropsPlainTable.h"

namespace {

using ui::DesignScale;

constexpr char kClaimPath[] = "/getprop/supportpower";
constexpr double kRowHeight = 120;  // design points

}  // namespace

// The portrait table's rows: one per shown entry.
template <class Base>
class SponsorVIPProps<Base>::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The page owns this object through rows_, so it refers back with a plain reference; a shared
    // pointer would make a cycle.
    explicit Rows(SponsorVIPProps& page) : page_(page) {}

    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(page_.shown_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override {
        // A reused cell may still carry another entry, so its card is bound afresh on each
        // request. With an unexpected cell type or an index beyond shown_ the cell is returned
        // unbound. The card is also remembered, since ticks reach rows through that list.
        auto cell = tableView.dequeueReusableCell(VZPorSponsorItemsCell::kReuseIdentifier, indexPath);
        auto row = std::dynamic_pointer_cast<VZPorSponsorItemsCell>(cell);
        const auto index = static_cast<size_t>(indexPath.row);
        if (row && index < page_.shown_.size()) {
            page_.bindCard(*row->card(), page_.shownEntry(index));
            page_.keepRowCard(row->card());
        }
        return cell;
    }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return DesignScale::P(kRowHeight); }

private:
    SponsorVIPProps& page_;
};

template <class Base>
std::weak_ptr<SponsorVIPProps<Base>> SponsorVIPProps<Base>::weakSelf() {
    return std::static_pointer_cast<SponsorVIPProps>(this->shared_from_this());
}

// Requires i < shown_.size(). That also guarantees the pointers followed here, because showEntries
// adds indices to shown_ just when the model has a list. It reads shownModel_ and not model_:
// after a rebind model_ is already the new one while the old entries stay on screen until the
// reply arrives.
template <class Base>
const RPList& SponsorVIPProps<Base>::shownEntry(size_t i) const {
    return (*shownModel_->menu_info->list)[shown_[i]];
}

template <class Base>
std::string SponsorVIPProps<Base>::menuIdText() const {
    return model_ ? model_->menu_id.value_or("") : "";
}

// Creates the cards or the table, then load_. All of it must exist before the first binding, since
// loadEntries uses load_ without a check.
template <class Base>
void SponsorVIPProps<Base>::drawIt() {
    Base::drawIt();
    auto content = this->contentView();
    if constexpr (kLandscape) {
        this->cellContentImage()->setHidden(true);
        scrollView_ = std::make_shared<ui::ScrollView>(DesignScale::L(ui::Rect{15, 88, 445, 226}));
        scrollView_->setContentSize({445, 226});
        content->addSubview(scrollView_);
        ruleContent_ = Base::makeLabel({DesignScale::L(20), scrollView_->frame().maxY() - DesignScale::L(10),
                                        DesignScale::L(445), DesignScale::L(26)},
                                       ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::L(8)),
                                       ui::Color::rgb(231, 146, 92), ui::TextAlignment::Left, 0);
        content->addSubview(ruleContent_);
        for (size_t i = 0; i < kCardCount; ++i) {
            // Cards stand edge to edge, the third at 2 * 108 = 216. They are made once and stay
            // hidden until showEntries has an entry for them.
            auto card = std::make_shared<VZSponsorItemsView>(
                DesignScale::L(ui::Rect{108.0 * static_cast<double>(i), 0, 108, 226}), true);
            card->setHidden(true);
            scrollView_->addSubview(card);
            cards_.push_back(card);
        }
    } else {
        // One object acts as both data source and delegate, and the member keeps it alive for as
        // long as the page exists.
        rows_ = std::make_shared<Rows>(*this);
        tableView_ = std::make_shared<ui::TableView>(DesignScale::P(ui::Rect{40, 2, 300, 380}));
        PropsPlainTable::style(*tableView_);
        tableView_->setRowHeight(DesignScale::P(kRowHeight));
        tableView_->setEstimatedRowHeight(DesignScale::P(kRowHeight));
        // Rows dequeues by this identifier and casts the result to this class, so the registration
        // has to match both.
        tableView_->registerClass<VZPorSponsorItemsCell>(VZPorSponsorItemsCell::kReuseIdentifier);
        tableView_->setDataSource(rows_);
        tableView_->setDelegate(rows_);
        content->addSubview(tableView_);
    }
    load_ = PropsPageLoad::make(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), *this->nosetLabel(),
                                kLandscape ? DesignScale::landscapeScale() : DesignScale::portraitScale(),
                                [weak = weakSelf()] {
                                    if (auto self = weak.lock()) self->loadEntries();
                                });
}

// The gift badge and the rules change at once, but the entries do not: those shown before remain
// until the reply to the request started at the end.
template <class Base>
void SponsorVIPProps<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZResourcesPropsModel>(kMenuId, data);
    PropsDailyGiftBadge::bindLater(this->dayGiftImage(), model_ ? model_->day_gift_get : 0, kLandscape,
                                   PropsDailyGiftBadge::kMallPages);
    const std::string rule2 = model_ ? model_->rule_2.value_or("") : "";
    if constexpr (kLandscape) {
        this->topTipLabel()->setText(model_ ? model_->rule_1.value_or("") : "");
        ruleContent_->setText(rule2);
    } else {
        this->bottomTips()->setText(rule2);
    }
    loadEntries();
}

template <class Base>
void SponsorVIPProps<Base>::loadEntries() {
    // Only the reply to the latest load is shown.
    const PropsPageLoad::Token load = load_->begin();
    auto weak = weakSelf();
    // The model is captured with the request, so the ids in the reply are matched against the list
    // that was current when they were asked for, even if model_ has been replaced since.
    this->viewModel()->findPrivilege4WithInfoModel(
        this->userInfo(),
        [weak, load, model = model_](const std::string& ids) {
            base::Dispatch::main().async([weak, load, model, ids] {
                // Checked here, after the hop to the main queue, because a newer load may have
                // begun while this block was waiting.
                auto self = weak.lock();
                if (self && self->load_->isCurrent(load)) self->showEntries(model, ids);
            });
        },
        load_->failure(load, [weak] {
            // True when the page shows neither entries nor the ended notice, so nothing at all
            // would be visible; false when the page is gone.
            auto self = weak.lock();
            return self && self->shown_.empty() && self->nosetLabel()->isHidden();
        }));
}

template <class Base>
void SponsorVIPProps<Base>::showEntries(const std::shared_ptr<VZResourcesPropsModel>& model, const std::string& ids) {
    const auto* list = model && model->menu_info && model->menu_info->list ? &*model->menu_info->list : nullptr;
    // Upper limit on shown entries, by layout. In landscape it equals the number of cards, so no
    // chosen entry lacks one.
    const size_t most = kLandscape ? kCardCount : kMaxRows;
    // Replaced together with shown_, whose indices have a meaning for this model's list alone.
    shownModel_ = model;
    shown_.clear();
    if (list) {
        // The first entry of each id; an entry without an id matches no id of the
        // list, not even an empty one.
        std::unordered_map<std::string, size_t> byId;
        for (size_t i = 0; i < list->size(); ++i) {
            // emplace leaves an existing key alone, which is what makes the first of several
            // entries with the same id win.
            if ((*list)[i].ID) byId.emplace(*(*list)[i].ID, i);
        }
        // One pass over the server's id list, however long it and the entries are,
        // until the cards or rows are full.
        std::string id;
        // With entries of ids 3 and 7 and the reply "7,3,9", the pass reads "7" and adds index 1,
        // reads "3" and adds index 0, then takes "9" as the tail, finds nothing and stops. Ids are
        // compared as they stand, so a space after a comma would prevent a match.
        for (size_t start = 0; shown_.size() < most;) {
            const size_t comma = ids.find(',', start);
            id.assign(ids, start, comma == std::string::npos ? std::string::npos : comma - start);
            const auto found = byId.find(id);
            if (found != byId.end()) shown_.push_back(found->second);
            if (comma == std::string::npos) break;
            // After a trailing comma start equals ids.size(), which find and assign both accept;
            // the id is then empty and the loop ends.
            start = comma + 1;
        }
    }
    countdowns_.beginLoad(model);
    const bool any = !shown_.empty();
    this->nosetLabel()->setHidden(any);
    if constexpr (kLandscape) {
        scrollView_->setHidden(!any);
        // Cards past the end are hidden but keep their old model, which is why tick passes over
        // hidden cards.
        for (size_t i = 0; i < cards_.size(); ++i) {
            cards_[i]->setHidden(i >= shown_.size());
            if (i < shown_.size()) bindCard(*cards_[i], shownEntry(i));
        }
    } else {
        tableView_->setHidden(!any);
        // The rows are bound as the table asks for cells, so a row's countdown starts with its
        // binding and not here.
        tableView_->reloadData();
    }
}

// Called again whenever a card is given another entry, so everything set here replaces what the
// card had: model, both callbacks and the time shown. The callbacks hold the page weakly, as the
// page owns its cards.
template <class Base>
void SponsorVIPProps<Base>::bindCard(VZSponsorItemsView& card, const RPList& entry) {
    card.setModel(entry);
    auto weak = weakSelf();
    card.setEventpropsBlock([weak](const RPList& e) {
        if (auto self = weak.lock()) self->claim(e);
    });
    card.setEventbuypropsBlock([weak](const RPList& e) {
        if (auto self = weak.lock()) self->sendEvent(PropsEventMallBuy, e);
    });
    const std::string key = MallEntry::countdownKey(kMenuId, entry);
    if (!MallEntry::countsDown(entry)) {
        // The same key may have a countdown from an earlier binding, which would otherwise go on
        // and ask for a reload at its end.
        countdowns_.cancel(key);
        return;
    }
    countdowns_.start(
        key, static_cast<double>(entry.free_times),
        [weak](const std::string& k, double left) {
            if (auto self = weak.lock()) self->tick(k, left);
        },
        [weak](const std::string&) {
            // The menu id is read when the countdown ends, so it comes from the model bound at
            // that time.
            if (auto self = weak.lock()) self->sendEvent(PropsEventReload, self->menuIdText());
        });
    // Shows the time at binding, so that a reused card does not display its former entry's time
    // until the next tick.
    if (const auto left = countdowns_.left(key)) card.showTimeLeft(*left);
}

// Remembers each distinct row card once, however often its cell is reused. The pointers are weak
// because the cells own their cards; one that has expired locks to null and matches no card.
template <class Base>
void SponsorVIPProps<Base>::keepRowCard(const std::shared_ptr<VZSponsorItemsView>& card) {
    for (const auto& kept : rowCards_) {
        if (kept.lock() == card) return;
    }
    rowCards_.push_back(card);
}

// Matches by the key of the model a card holds now, so a reused row no longer reacts to its former
// entry. Both lists are walked without asking for the layout: cards_ is empty in portrait and
// rowCards_ in landscape.
template <class Base>
void SponsorVIPProps<Base>::tick(const std::string& key, double left) {
    const auto write = [&](VZSponsorItemsView& card) {
        if (card.model() && MallEntry::countdownKey(kMenuId, *card.model()) == key) card.showTimeLeft(left);
    };
    for (const auto& card : cards_) {
        if (!card->isHidden()) write(*card);
    }
    for (const auto& weakCard : rowCards_) {
        if (auto card = weakCard.lock()) write(*card);
    }
}

// Reached through the card's callback with the entry the card passes. The menu id comes from the
// latest bound model, not from shownModel_.
template <class Base>
void SponsorVIPProps<Base>::claim(const RPList& entry) {
    claim_.sendEntry(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), menuIdText(), entry,
                     kClaimPath);
}

template <class Base>
void SponsorVIPProps<Base>::dayGiftImageClick() {
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), this->dayGiftImage(),
                               menuIdText(), kLandscape, PropsDailyGiftBadge::kMallPages);
}

// Needed because the template's members are defined in this source file; a further base has to be
// added here to link.
template class SponsorVIPProps<VZPropsRightBaseCell>;
template class SponsorVIPProps<VZPorContentMallCell>;
