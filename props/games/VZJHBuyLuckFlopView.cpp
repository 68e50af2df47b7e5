/*
 * Shows a centred shop panel over a dimmed cover, with four buy buttons and a table of claimable
 * time rules. Purchases are not made here: a tap only passes a button index to the buy block.
 * Claims go out through the view model, one at a time, and their answers return to the main queue,
 * where claimEnded frees the shop for the next claim and calls the get block. The rules, user
 * info, view model and both blocks are supplied from outside, and LuckyCard sets them before
 * calling show.
 */
#include "props/games/VZJHBuyLuckFlopView.h"

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsCover.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsSignedRequest.h"
#include "props/games/VZJHLuckFlopSubViewCell.h"
#include "props/screens/PropsPlainTable.h"
#include "props/screens/PropsScreenContainer.h"

namespace {

// Registration and dequeuing share this id, and the cast in cellForRowAtIndexPath relies on the
// class registered under it.
constexpr char kRowId[] = "VZJHLuckFlopSubViewCell";

ui::AttributedString buyTitle(const std::string& text, double fontSize) {
    return ui::AttributedString(text, ui::TextAttributes()
                                          .withFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", fontSize))
                                          .withForegroundColor(ui::Color::white())
                                          .withStroke(-2, ui::Color::rgb(0x79, 0x5E, 0x18)));
}

}  // namespace

VZJHBuyLuckFlopView::VZJHBuyLuckFlopView() {
    // The orientation is read once, and show sizes the panel by the same flag, so contents and
    // outer frame cannot disagree after a rotation.
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    // The landscape panel sits 10 design points further right in its wider frame.
    const double dx = landscape_ ? 10 : 0;
    auto s = [this](const ui::Rect& r) { return landscape_ ? ui::DesignScale::L(r) : ui::DesignScale::P(r); };
    const double fontSize = landscape_ ? ui::DesignScale::L(16) : ui::DesignScale::P(16);
    backBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/frame_luckflop"));
    // Portrait moves the picture 10 left where landscape moves the contents 10 right, so both keep
    // the same offset from the picture: the close button sits at 345 - 0 in landscape and 335 + 10
    // in portrait.
    backBg_->setFrame(s({landscape_ ? 0.0 : -10.0, 0, 360, 286}));
    backBg_->setUserInteractionEnabled(true);
    addSubview(backBg_);
    closeBtn_ = std::make_shared<ui::Button>(s({335 + dx, 10, 36, 36}));
    closeBtn_->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/time_gift_selectclose"));
    closeBtn_->setAccessibilityIdentifier("VZJHBuyLuckFlopView.closeBtn");
    closeBtn_->addTarget([this](ui::Control&) { dissmiss(); }, ui::kControlEventTouchUpInside);
    addSubview(closeBtn_);
    // Capturing by reference works because this helper runs only inside the constructor; the tap
    // handler within it outlives the constructor and so captures just this.
    auto buy = [&](double x, const char* text) {
        auto button = std::make_shared<ui::Button>(s({x + dx, 253, 62, 30}));
        button->setBackgroundImage(ui::Image::named("VADUVIVO.bundle/gifts/time_btn_normal"));
        button->setAttributedTitle(buyTitle(text, fontSize));
        button->addTarget([this](ui::Control& sender) { buyButtonClick(static_cast<ui::Button&>(sender)); },
                          ui::kControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    baijin_one_ = buy(53, "买1个");
    baijin_ten_ = buy(120, "买10个");
    zhizun_one_ = buy(208, "买1个");
    zhizun_ten_ = buy(275, "买10个");
    tableView_ = std::make_shared<ui::TableView>(s({55 + dx, 50, 290, 160}));
    PropsPlainTable::style(*tableView_);
    // At 160 design points high the table shows 3.2 rows of 50 in landscape and about 3.6 rows of
    // 44 in portrait; further rules are reached by scrolling.
    const double rowHeight = landscape_ ? ui::DesignScale::L(50) : ui::DesignScale::P(44);
    tableView_->setRowHeight(rowHeight);
    tableView_->setEstimatedRowHeight(rowHeight);
    tableView_->registerClass<VZJHLuckFlopSubViewCell>(kRowId);
    addSubview(tableView_);
    // The close button was added before the buttons and the table, so it has to be raised above
    // them.
    bringSubviewToFront(closeBtn_.get());
}

void VZJHBuyLuckFlopView::show() {
    auto window = PropsMainWindow::window();
    if (!window) return;
    // This cannot move to the constructor: shared_from_this works only once a shared pointer owns
    // the shop.
    tableView_->setDataSource(std::static_pointer_cast<VZJHBuyLuckFlopView>(shared_from_this()));
    auto host = PropsMainWindow::rootView();
    coverView_ = PropsCover::make(window->bounds(), ui::Color::black(0.3));
    const ui::Size size = landscape_ ? ui::Size{ui::DesignScale::L(380), ui::DesignScale::L(286)}
                                     : ui::Size{ui::DesignScale::P(375), ui::DesignScale::P(286)};
    const ui::Rect bounds = window->bounds();
    // Centres the panel: in a window of 800 by 400 a panel of 380 by 286 lands at (210, 57).
    setFrame({bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height});
    const auto screen = PropsScreenContainer::front();
    // The cover goes in first so that the shop lies above it.
    PropsScreenContainer::putOnWindowOf(screen, *host, coverView_);
    PropsScreenContainer::putOnWindowOf(screen, *host, shared_from_this());
}

void VZJHBuyLuckFlopView::dissmiss() {
    // The removal is queued, so a tap on the close button finishes before its view is taken away,
    // and the captured pointer keeps the shop alive until then.
    base::Dispatch::main().async([self = shared_from_this()] {
        auto shop = std::static_pointer_cast<VZJHBuyLuckFlopView>(self);
        // A shop that was never shown has no cover.
        if (shop->coverView_) shop->coverView_->removeFromSuperview();
        shop->closeBtn_->removeFromSuperview();
        shop->removeFromSuperview();
    });
}

void VZJHBuyLuckFlopView::buyButtonClick(const ui::Button& sender) {
    // The position in this array is the index given to the buy block, and LuckyCard::openShop
    // looks up the pack by it. Reordering one side alone would buy the wrong pack.
    const ui::Button* buttons[] = {baijin_one_.get(), baijin_ten_.get(), zhizun_one_.get(), zhizun_ten_.get()};
    for (unsigned long index = 0; index < 4; ++index) {
        if (buttons[index] != &sender) continue;
        if (buyBlock_) buyBlock_(index);
        return;
    }
}

long VZJHBuyLuckFlopView::numberOfRowsInSection(ui::TableView&, long) { return long(ruleArray_.size()); }

std::shared_ptr<ui::TableViewCell> VZJHBuyLuckFlopView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
    auto row = std::static_pointer_cast<VZJHLuckFlopSubViewCell>(tableView.dequeueReusableCell(kRowId, indexPath));
    // The handler keeps its own copy of the rule, so a claim uses the rule the row was bound to.
    const LFTime_rules rule = ruleArray_.at(size_t(indexPath.row));
    row->binRuleData(rule);
    // The row stores this handler, so a strong pointer to the row inside it would keep the row
    // alive for good.
    row->setEventHandlerBlock([this, rule, weakRow = std::weak_ptr<ui::TableViewCell>(row)](long, const std::any&) {
        claim(rule, weakRow);
    });
    return row;
}

void VZJHBuyLuckFlopView::claim(const LFTime_rules& rule, const std::weak_ptr<ui::TableViewCell>& row) {
    // While a claim is pending, further taps on any row are ignored; claimEnded lifts this.
    if (!viewModel_ || claiming_) return;
    claiming_ = true;
    // The pending claim keeps the shop, so a claim answered after the shop closed
    // still reloads the page.
    auto self = std::static_pointer_cast<VZJHBuyLuckFlopView>(shared_from_this());
    const int64_t minutes = rule.online_times;
    // Taken before the request, so that claimEnded can tell whether the login that made the claim
    // has ended since.
    const PropsLogin login;
    viewModel_->getLuckflopWithMenuID(
        "19", base::format("%lld", (long long)minutes), "1", userInfo_,
        [self, row, minutes, login](const base::Value&) {
            // The answer is handled on the main queue, since it touches views and claiming_.
            base::Dispatch::main().async([self, row, minutes, login] {
                self->claimEnded(login, [&] {
                    // Rows are reused as the table scrolls: the row may show another rule by now.
                    auto cell = std::static_pointer_cast<VZJHLuckFlopSubViewCell>(row.lock());
                    // If the 30-minute row was tapped and now shows the 60-minute rule, it is left
                    // unmarked. A row that no longer exists is skipped too.
                    if (cell && cell->model() && cell->model()->online_times == minutes) cell->showClaimed();
                });
            });
        },
        [self, login](const std::optional<std::string>& text) {
            base::Dispatch::main().async(
                [self, login, text] { self->claimEnded(login, [&] { PropsSignedRequest::showFailure(text); }); });
        });
}

// The common end of successful and failed claims. tell runs before this returns, so callers may
// pass a lambda that captures by reference.
void VZJHBuyLuckFlopView::claimEnded(const PropsLogin& login, const std::function<void()>& tell) {
    // Cleared before the login check; otherwise a claim that outlived its login would leave this
    // shop refusing further claims.
    claiming_ = false;
    // After a logout the shop and the page belong to a role that has gone.
    if (login.ended()) return;
    // The outcome is shown before the reload is requested, so the row is marked while it can still
    // be matched to its rule.
    tell();
    // Whatever the outcome: a claim whose answer was lost may have been granted.
    if (getBlock_) getBlock_();
}
