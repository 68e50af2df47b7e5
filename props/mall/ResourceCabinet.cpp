/*
 * Builds the menu 11 page, binds each load to it and carries the taps on it, with landscape and
 * portrait compiled from one template through kLandscape. drawIt creates the views and must run
 * before binDataWithEvent, which writes to them without checks. A binding copies the entries,
 * fills the buttons and selects an entry through tapResourcePropsView, the same path a tap takes;
 * that fills the details and ends in showState. Then the countdowns start, and their ticks rewrite
 * the count label alone. stateBtnClick reads the selected entry again and either claims it or
 * sends the buy event.
 */
#include "props/mall/ResourceCabinet.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ItemScrollView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "props/mall/MallEntry.h"
#include "props/mall/MallEntryPanel.h"
#include "props/mall/VZResourceBtn.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZPorPropsBtn.h"

namespace {

using ui::DesignScale;

constexpr char kClaimPath[] = "/getprop/infinite";

// Interaction is switched on because the description picture made here hosts other views: the
// scroll views and, in landscape, the entry panel.
std::shared_ptr<ui::ImageView> imageView(const std::string& name, ui::Rect frame) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setFrame(frame);
    view->setUserInteractionEnabled(true);
    return view;
}

// Item buttons, three to a row, in the grid's scroll view (buttons only for the
// items in view); none for no items.
void fillGrid(ui::ItemScrollView& grid, const std::optional<std::vector<Items>>& items, double scale) {
    // A shared copy, held by the binding function below, so the items stay valid after a later
    // load replaces the entries. Missing items become an empty list, which still goes to setItems
    // and so replaces the items of the entry shown before.
    auto shown = std::make_shared<const std::vector<Items>>(items.value_or(std::vector<Items>{}));
    // The functions passed here give an item's frame, make a button and bind it. The binder's
    // static_cast depends on the maker returning nothing but VZPorPropsBtn, so change the two
    // together.
    grid.setItems({shown->size(),
                   [scale](size_t i) {
                       // Item 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1, so at x 52 and y 65
                       // before scaling.
                       return ui::Rect{static_cast<double>(i % 3) * 52 * scale, static_cast<double>(i / 3) * 65 * scale,
                                       52 * scale, 65 * scale};
                   },
                   [] {
                       auto button = std::make_shared<VZPorPropsBtn>(ui::Rect{});
                       button->setUserInteractionEnabled(false);
                       return std::shared_ptr<ui::View>(button);
                   },
                   [shown](ui::View& button, size_t i) { static_cast<VZPorPropsBtn&>(button).setModel((*shown)[i]); }});
    if (shown->empty()) return;
    // Whole rows plus one for a partly filled last row: 7 items give 2 * 65 + 65 = 195 before
    // scaling, which is three rows. An empty list has returned above and leaves the content size
    // as it was.
    grid.setContentSize({160 * scale, (65.0 * static_cast<double>(shown->size() / 3) + 65) * scale});
}

}  // namespace

// The panel's state views and item texts live beside the page's own views.
template <class Base>
struct ResourceCabinetPanel {
    // The lengths are scaled here, so the panel receives screen sizes, and k goes along for what
    // it scales itself. The ten values are matched to the fields of Style by position: a field
    // inserted or moved there shifts both lists, often without a compile error.
    static MallEntryPanel::Style style() {
        const double k = Base::kLandscapeMall ? DesignScale::landscapeScale() : DesignScale::portraitScale();
        return Base::kLandscapeMall
                   ? MallEntryPanel::Style{11 * k, 10 * k, "VADUVIVO.bundle/mall/", 5 * k, 12 * k, 8 * k, 24 * k,
                                           10 * k, k, false}
                   : MallEntryPanel::Style{13 * k, 13 * k, "VADUVIVO.bundle/portrait/", 0, 0, 0, 0, 0, k, false};
    }
};

// Turns design points into screen lengths. Apply it once per value: frames and bounds read back
// from views are already scaled, which is why the layout code subtracts s(26) from bounds.height()
// and does not wrap the whole expression.
template <class Base>
double ResourceCabinet<Base>::s(double v) const {
    return kLandscape ? DesignScale::L(v) : DesignScale::P(v);
}

template <class Base>
ui::Rect ResourceCabinet<Base>::s(const ui::Rect& r) const {
    return kLandscape ? DesignScale::L(r) : DesignScale::P(r);
}

// Needs the page to be owned by a shared_ptr. The countdown callbacks capture this weak pointer,
// because a strong one could let the page's own countdowns_ member keep the page alive.
template <class Base>
std::weak_ptr<ResourceCabinet<Base>> ResourceCabinet<Base>::weakSelf() {
    return std::static_pointer_cast<ResourceCabinet>(this->shared_from_this());
}

template <class Base>
std::string ResourceCabinet<Base>::menuIdText() const {
    return model_ ? model_->menu_id.value_or("") : "";
}

// Returns a copy, so a caller may go on using the entry after a rebind has replaced entries_. The
// range check also covers an empty list, where selected_ is 0 and the size is 0.
template <class Base>
std::optional<RPList> ResourceCabinet<Base>::selectmodel() const {
    if (selected_ >= entries_.size()) return std::nullopt;
    return entries_[selected_];
}

// The base is drawn first because its content view and panel picture host everything added here.
// buttonHost receives the entry buttons and panelHost the state views; they differ between the
// layouts, so the shared code after the branches works through these two pointers.
template <class Base>
void ResourceCabinet<Base>::drawIt() {
    Base::drawIt();
    auto content = this->contentView();
    std::shared_ptr<ui::View> buttonHost;
    std::shared_ptr<ui::View> panelHost;
    if constexpr (kLandscape) {
        auto panel = this->cellContentImage();
        panel->setImage(ui::Image::named("VADUVIVO.bundle/mall/bg_content"));
        panel->setUserInteractionEnabled(true);
        buttonHost = panel;
        const ui::Rect bounds = panel->bounds();
        ruleContent_ = Base::makeLabel({s(20), bounds.height() - s(26), s(206), s(26)},
                                       ui::Font::namedOrSystem("FZCuYuan-M03S", s(8)), ui::Color::rgb(231, 146, 92),
                                       ui::TextAlignment::Left, 0);
        panel->addSubview(ruleContent_);
        // Placed from the right edge: it starts 206 before that edge and is 192 wide, which leaves
        // a margin of 14.
        descBg_ = imageView("VADUVIVO.bundle/mall/bg_shopprop", {bounds.width() - s(206), s(7), s(192), s(235)});
        panel->addSubview(descBg_);
        propsName_ = Base::makeLabel(s({48, 12, 100, 20}), ui::Font::boldSystemFont(s(10)), ui::Color::rgb(183, 97, 12),
                                     ui::TextAlignment::Center, 0);
        descBg_->addSubview(propsName_);
        propsImg_ = std::make_shared<ui::ImageView>();
        propsImg_->setFrame(s({75, 34, 53, 53}));
        descBg_->addSubview(propsImg_);
        const ui::Rect desc = descBg_->bounds();
        // With a picture 235 high the view runs from 112 to 112 + (235 - 172) = 175. That ends
        // just above the countdown line, which showState puts at 235 - 46 - 12 = 177, so a change
        // to one height has to respect the other.
        scrollView_ = std::make_shared<ui::ScrollView>(
            ui::Rect{s(23), s(112), desc.width() - s(43), desc.height() - s(172)});
        scrollView_->setContentSize(scrollView_->frame().size);
        descBg_->addSubview(scrollView_);
        panelHost = descBg_;
    } else {
        leftBg_ = imageView("VADUVIVO.bundle/portrait/bg_resource", s({36, 5, 95, 374}));
        content->addSubview(leftBg_);
        leftScrollView_ = std::make_shared<ui::ScrollView>(s({36, 5, 98, 324}));
        // Four buttons of 95 make 380, more than the 324 visible, so the last button needs
        // scrolling.
        leftScrollView_->setContentSize({s(98), s(380)});
        content->addSubview(leftScrollView_);
        buttonHost = leftScrollView_;
        descBg_ = imageView("VADUVIVO.bundle/portrait/bg_shopprop", s({135, 28, 205, 280}));
        content->addSubview(descBg_);
        getnowScrollView_ = std::make_shared<ui::ItemScrollView>(s({32, 30, 160, 68}));
        getnowScrollView_->setContentSize({s(155), s(68)});
        descBg_->addSubview(getnowScrollView_);
        getdayScrollView_ = std::make_shared<ui::ItemScrollView>(s({32, 125, 160, 135}));
        getdayScrollView_->setContentSize({s(160), s(135)});
        descBg_->addSubview(getdayScrollView_);
        // The content view is the host here, not descBg_: the picture ends at 28 + 280 = 308,
        // while the state buttons sit at 325, below it.
        panelHost = content;
    }
    // Design points, scaled once when each frame is set. Landscape is a grid of two by two;
    // portrait is a column with a step of 95, inside the scroll view's own coordinates.
    const ui::Rect places[kEntryCount] = {
        kLandscape ? ui::Rect{18, 7, 98, 105} : ui::Rect{0, 0, 98, 95},
        kLandscape ? ui::Rect{126, 7, 98, 105} : ui::Rect{0, 95, 98, 95},
        kLandscape ? ui::Rect{18, 117, 98, 105} : ui::Rect{0, 190, 98, 95},
        kLandscape ? ui::Rect{126, 117, 98, 105} : ui::Rect{0, 285, 98, 95}};
    for (size_t i = 0; i < kEntryCount; ++i) {
        auto button = std::make_shared<VZResourceBtn>(kLandscape);
        button->setFrame(s(places[i]));
        // Hidden until a binding supplies an entry for this place. The first button starts
        // selected to agree with the initial selected_ of 0.
        button->setHidden(true);
        button->setSelected(i == 0);
        // The index is captured by value, so each button selects the entry at its own place. The
        // plain this requires that the page outlives any touch delivered to the button.
        button->addTarget([this, i](ui::Control&) { tapResourcePropsView(i); }, ui::kControlEventTouchUpInside);
        buttonHost->addSubview(button);
        buttons_.push_back(button);
    }
    // The panel creates the state views and item texts; the members below share them so that this
    // page can place them, listen to them and write to them.
    auto panel = std::make_shared<MallEntryPanel>(ResourceCabinetPanel<Base>::style(), *panelHost,
                                                  kLandscape ? scrollView_.get() : nullptr);
    countLabel_ = panel->countLabel();
    stateBtn_ = panel->stateBtn();
    disableBtn_ = panel->disableBtn();
    stateBtn_->addTarget([this](ui::Control&) { stateBtnClick(); },
                         ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside);
    if constexpr (kLandscape) {
        getnowTitle_ = panel->getnowTitle();
        getnowDesc_ = panel->getnowDesc();
        getdayTitle_ = panel->getdayTitle();
        getdayDesc_ = panel->getdayDesc();
        const double W = scrollView_->frame().width();
        // Each frame below builds on the one before, so the order matters: the first description
        // ends at 15 + 10 = 25, where the daily title starts, and that ends at 35, where the daily
        // description starts.
        getnowTitle_->setFrame({s(5), s(5), W - s(8), s(10)});
        getnowDesc_->setFrame({s(12), s(15), W - s(24), s(10)});
        getdayTitle_->setFrame({s(5), getnowDesc_->frame().maxY(), W - s(8), s(10)});
        getdayDesc_->setFrame({s(12), getdayTitle_->frame().maxY(), W - s(24), s(10)});
    }
    panel_ = panel;
}

// Another menu's id leaves the page untouched. For its own id the steps are ordered: the entries
// are replaced first, then the selection is brought into range, then the buttons and details are
// drawn from the new list.
template <class Base>
void ResourceCabinet<Base>::binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) {
    if (menuId != kMenuId) return;
    model_ = PropsPageCell::modelFor<VZResourcesPropsModel>(kMenuId, data);
    PropsDailyGiftBadge::bindLater(this->dayGiftImage(), model_ ? model_->day_gift_get : 0, kLandscape,
                                   PropsDailyGiftBadge::kMallPages);
    if constexpr (kLandscape) this->topTipLabel()->setText(model_ ? model_->rule_1.value_or("") : "");
    // Points into model_, and is null as soon as the model, its menu info or the list is missing.
    // All three cases then count as an empty list.
    const auto* list = model_ && model_->menu_info && model_->menu_info->list ? &*model_->menu_info->list : nullptr;
    entries_ = list ? *list : std::vector<RPList>{};
    // Cleared before the early return below, so that no index from the previous load survives a
    // load that shows nothing.
    waiting_.clear();
    const bool shown = !entries_.empty() && entries_.size() <= kEntryCount;
    this->nosetLabel()->setHidden(shown);
    descBg_->setHidden(!shown);
    if (leftBg_) leftBg_->setHidden(!shown);
    if (!shown) {
        // Nothing of the entry shown before stays: its buttons, state and rules.
        for (const auto& button : buttons_) button->setHidden(true);
        panel_->hideState();
        if constexpr (kLandscape) {
            ruleContent_->setText("");
        } else {
            this->bottomTips()->setText("");
        }
        return;
    }
    // A selection beyond the fresh list falls back to the first entry.
    if (selected_ >= entries_.size()) selected_ = 0;
    // Comes before the countdowns of this load are looked up or started, as showState reads the
    // time left by key.
    countdowns_.beginLoad(model_);
    for (size_t i = 0; i < kEntryCount; ++i) {
        const bool has = i < entries_.size();
        buttons_[i]->setHidden(!has);
        if (!has) continue;
        buttons_[i]->setModel(entries_[i]);
        if (MallEntry::countsDown(entries_[i])) waiting_.push_back(i);
    }
    // Runs even when the index has not changed, because the details on screen still belong to the
    // previous load's entry.
    tapResourcePropsView(selected_);
    auto weak = weakSelf();
    for (size_t i : waiting_) {
        const RPList& entry = entries_[i];
        // Copied for the end callback, which may run after a reload has replaced entries_ and with
        // it the entry referred to here.
        const std::string id = entry.ID.value_or("");
        countdowns_.start(
            MallEntry::countdownKey(kMenuId, entry), static_cast<double>(entry.free_times),
            [weak](const std::string& key, double left) {
                if (auto self = weak.lock()) self->tick(key, left);
            },
            [weak, id](const std::string&) {
                if (auto self = weak.lock()) self->sendEvent(PropsEventReload, id);
            });
    }
}

// Every waiting entry has its own countdown but they share one label, so a tick is written when
// its key is that of the selected entry and dropped otherwise. With the second entry selected,
// ticks of the first change nothing.
template <class Base>
void ResourceCabinet<Base>::tick(const std::string& key, double left) {
    const auto entry = selectmodel();
    if (entry && MallEntry::countdownKey(kMenuId, *entry) == key) countLabel_->setText(MallEntry::timeLeftText(left));
}

template <class Base>
void ResourceCabinet<Base>::tapResourcePropsView(size_t index) {
    if (index >= entries_.size()) return;
    if constexpr (!kLandscape) {
        // Both sides are scaled, so they compare directly. The fourth button ends at 285 + 95 =
        // 380, beyond 324, and scrolls the column by 58; the third ends at 285 and scrolls it back
        // to the top.
        const bool below = buttons_[index]->frame().maxY() > s(324);
        leftScrollView_->setContentOffset({0, below ? s(58) : 0}, true);
    }
    selected_ = index;
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == index);
    const RPList& entry = entries_[index];
    if constexpr (kLandscape) {
        ruleContent_->setText(entry.rule_content.value_or(""));
        propsImg_->setImageURL(entry.prop_img.value_or(""));
        propsName_->setText(entry.title.value_or(""));
        // The scroll view's content is its own size: it never scrolls.
        panel_->fillItemTexts(entry, scrollView_->frame().width(), s(25), scrollView_->frame().height());
    } else {
        this->bottomTips()->setText(entry.rule_content.value_or(""));
        fillGrid(*getnowScrollView_, entry.free_items, DesignScale::portraitScale());
        fillGrid(*getdayScrollView_, entry.items, DesignScale::portraitScale());
    }
    showState(entry);
}

// Works out every place a state view might need and leaves the choice among them to the panel,
// which knows the entry's state.
template <class Base>
void ResourceCabinet<Base>::showState(const RPList& entry) {
    MallEntryPanel::Places places;
    if constexpr (kLandscape) {
        const ui::Rect desc = descBg_->bounds();
        const double w = s(68);
        const double h = s(26);
        const double y = desc.height() - s(46);
        // In landscape the places derive from one another: buy spans 27 to 95, free starts 13
        // further at 108 and ends at 176, and the countdown starts at 108 - 60 = 48 with a width
        // of 128, so it ends at 176 too.
        places.centre = {desc.width() * 0.5 - s(34), y, w, h};
        places.buy = {s(27), y, w, h};
        places.free = {places.buy.maxX() + s(13), y, w, h};
        places.countdown = {places.free.x() - s(60), places.free.y() - s(12), s(128), s(12)};
    } else {
        places.centre = s({190, 325, 88, 34});
        places.buy = s({238, 325, 88, 34});
        places.free = s({135, 325, 88, 34});
        places.countdown = s({130, 308, 90, 18});
    }
    panel_->showState(entry, places);
    // A countdown running for this load shows its time at once.
    if (const auto left = countdowns_.left(MallEntry::countdownKey(kMenuId, entry))) {
        countLabel_->setText(MallEntry::timeLeftText(*left));
    } else {
        // Without this the time of the entry selected before would stay on the shared label.
        countLabel_->setText("");
    }
}

// One button serves both actions, so the state is worked out from the entry at the moment of the
// tap. Any state other than Claim sends the buy event; a claim goes through claim_ with the
// model's menu id.
template <class Base>
void ResourceCabinet<Base>::stateBtnClick() {
    const auto entry = selectmodel();
    if (!entry) return;
    if (MallEntry::state(*entry) != MallEntry::State::Claim) {
        this->sendEvent(PropsEventMallBuy, *entry);
        return;
    }
    claim_.sendEntry(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), menuIdText(), *entry,
                     kClaimPath);
}

// Passes the same layout flag and page set as the bindLater call in binDataWithEvent; change them
// together.
template <class Base>
void ResourceCabinet<Base>::dayGiftImageClick() {
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(this->shared_from_this()), this->dayGiftImage(),
                               menuIdText(), kLandscape, PropsDailyGiftBadge::kMallPages);
}

// The member templates are defined in this source file, so another base would fail to link until
// it is instantiated here as well.
template class ResourceCabinet<VZPropsRightBaseCell>;
template class ResourceCabinet<VZPorContentMallCell>;
