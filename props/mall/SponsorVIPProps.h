#pragma once

#include <memory>
#include <string>
#include <vector>

#include "props/core/VZResourcesPropsModel.h"
#include "props/mall/MallClaim.h"
#include "props/mall/MallCountdowns.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"

namespace ui {
class Label;
class ScrollView;
class TableView;
}  // namespace ui
class PropsPageLoad;
class VZSponsorItemsView;

// The sponsor VIP props, the mall page of menu 14, on the landscape or portrait mall
// base: the sponsor entries the role's privilege list unlocks ("/api/v1/privileges/
// api/findPrivilege4", asked again on every bind), in the list's order, as up to
// four cards side by side (landscape) or one table row each, kMaxRows at most
// (portrait). The page keeps the places of the shown entries in the bound model's
// list, never copies: the server's id list may name one entry any number of times,
// and reading it stops once the cards or rows are full. Each card
// claims ("/getprop/supportpower", one claim of the page at a time; MallClaim),
// buys (event 7 with the entry) or counts down to free activation; only the latest
// bind's list is shown, an older bind's reply is dropped, and a list that does not
// come says so (PropsPageLoad), with a retry while the page shows no entry. A
// countdown writes only a card that still shows its entry. Main queue only.
template <class Base>
class SponsorVIPProps : public Base {
public:
    static constexpr bool kLandscape = Base::kLandscapeMall;
    static constexpr char kMenuId[] = "14";
    static constexpr size_t kCardCount = 4;
    // The portrait rows at most: more than a role holds sponsor entries, and more
    // than a player scrolls through.
    static constexpr size_t kMaxRows = 100;

    using Base::Base;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) override;
    void dayGiftImageClick() override;

    const std::shared_ptr<VZResourcesPropsModel>& model() const { return model_; }
    // The entries shown, in the privilege list's order.
    size_t shownCount() const { return shown_.size(); }
    const RPList& shownEntry(size_t i) const;
    // Landscape: the four cards and their scroll view; portrait: the table.
    const std::vector<std::shared_ptr<VZSponsorItemsView>>& cards() const { return cards_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Label>& ruleContent() const { return ruleContent_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<PropsPageLoad>& load() const { return load_; }

protected:
    void drawIt() override;

private:
    class Rows;

    // Asks for the privilege list of the bound model's role.
    void loadEntries();
    void showEntries(const std::shared_ptr<VZResourcesPropsModel>& model, const std::string& ids);
    // Binds a card to the entry and hands it the page's blocks and the entry's countdown.
    void bindCard(VZSponsorItemsView& card, const RPList& entry);
    void claim(const RPList& entry);
    void keepRowCard(const std::shared_ptr<VZSponsorItemsView>& card);
    void tick(const std::string& key, double left);
    std::string menuIdText() const;
    std::weak_ptr<SponsorVIPProps> weakSelf();

    std::shared_ptr<VZResourcesPropsModel> model_;
    // The model of the entries shown (a bind's reply shows its own bind's model) and
    // their places in its list, in the privilege list's order.
    std::shared_ptr<VZResourcesPropsModel> shownModel_;
    std::vector<size_t> shown_;
    std::shared_ptr<PropsPageLoad> load_;
    MallCountdowns countdowns_;
    MallClaim claim_;
    std::vector<std::shared_ptr<VZSponsorItemsView>> cards_;
    std::vector<std::weak_ptr<VZSponsorItemsView>> rowCards_;  // portrait rows made so far
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> ruleContent_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<Rows> rows_;
};

using VZSponsorVIPPropsCell = SponsorVIPProps<VZPropsRightBaseCell>;
using VZPorSponsorVIPPropsCell = SponsorVIPProps<VZPorContentMallCell>;
