#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "props/core/VZResourcesPropsModel.h"
#include "props/mall/MallClaim.h"
#include "props/mall/MallCountdowns.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ItemScrollView;
class ScrollView;
}  // namespace ui
class MallEntryPanel;
class VZResourceBtn;

// The resource cabinet, the mall page of menu 11, on the landscape or portrait mall
// base: up to four activatable entries as buttons, the selected one's details (its
// rule, the items granted at once and daily) and its one state: claim
// ("/getprop/infinite", one at a time; MallClaim), buy (event 7 with the entry,
// which the mall container orders) with the countdown to free activation, or
// already claimed. The selection
// survives a rebind; after a reload with fewer entries it falls back to the first.
// A load with no entries, or more than four, shows the ended notice and nothing of
// the entry shown before (no buttons, state or rules). A countdown's end asks for
// a reload with the entry's id. Main queue only.
template <class Base>
class ResourceCabinet : public Base {
public:
    static constexpr bool kLandscape = Base::kLandscapeMall;
    static constexpr char kMenuId[] = "11";
    static constexpr size_t kEntryCount = 4;

    using Base::Base;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) override;
    void dayGiftImageClick() override;
    void tapResourcePropsView(size_t index);
    void stateBtnClick();

    const std::shared_ptr<VZResourcesPropsModel>& model() const { return model_; }
    // The selected entry; none while no entry is shown.
    std::optional<RPList> selectmodel() const;
    size_t selectedIndex() const { return selected_; }
    const std::vector<std::shared_ptr<VZResourceBtn>>& welfarecellArray() const { return buttons_; }
    // The indices of the buttons whose entries count down.
    const std::vector<size_t>& timecellArray() const { return waiting_; }
    const std::shared_ptr<ui::ImageView>& descBg() const { return descBg_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::Button>& stateBtn() const { return stateBtn_; }
    const std::shared_ptr<ui::Button>& disableBtn() const { return disableBtn_; }
    // Landscape: the rule, name, picture and item texts; nullptr in portrait.
    const std::shared_ptr<ui::Label>& ruleContent() const { return ruleContent_; }
    const std::shared_ptr<ui::Label>& propsName() const { return propsName_; }
    const std::shared_ptr<ui::ImageView>& propsImg() const { return propsImg_; }
    const std::shared_ptr<ui::Label>& getnowTitle() const { return getnowTitle_; }
    const std::shared_ptr<ui::Label>& getnowDesc() const { return getnowDesc_; }
    const std::shared_ptr<ui::Label>& getdayTitle() const { return getdayTitle_; }
    const std::shared_ptr<ui::Label>& getdayDesc() const { return getdayDesc_; }
    // Portrait: the entry column and the two item grids; nullptr in landscape.
    const std::shared_ptr<ui::ScrollView>& leftScrollView() const { return leftScrollView_; }
    const std::shared_ptr<ui::ItemScrollView>& getnowScrollView() const { return getnowScrollView_; }
    const std::shared_ptr<ui::ItemScrollView>& getdayScrollView() const { return getdayScrollView_; }

protected:
    void drawIt() override;

private:
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void fillItems(const RPList& entry);
    void showState(const RPList& entry);
    void tick(const std::string& key, double left);
    std::string menuIdText() const;
    std::weak_ptr<ResourceCabinet> weakSelf();

    std::shared_ptr<VZResourcesPropsModel> model_;
    std::vector<RPList> entries_;
    size_t selected_ = 0;
    std::vector<size_t> waiting_;
    MallCountdowns countdowns_;
    MallClaim claim_;
    std::vector<std::shared_ptr<VZResourceBtn>> buttons_;
    std::shared_ptr<ui::ImageView> leftBg_;
    std::shared_ptr<ui::ScrollView> leftScrollView_;
    std::shared_ptr<ui::Label> ruleContent_;
    std::shared_ptr<ui::ImageView> descBg_;
    std::shared_ptr<ui::Label> propsName_;
    std::shared_ptr<ui::ImageView> propsImg_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> getnowTitle_;
    std::shared_ptr<ui::Label> getnowDesc_;
    std::shared_ptr<ui::Label> getdayTitle_;
    std::shared_ptr<ui::Label> getdayDesc_;
    std::shared_ptr<ui::ItemScrollView> getnowScrollView_;
    std::shared_ptr<ui::ItemScrollView> getdayScrollView_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::Button> stateBtn_;
    std::shared_ptr<ui::Button> disableBtn_;
    std::shared_ptr<MallEntryPanel> panel_;
};

using VZResourceCabinetCell = ResourceCabinet<VZPropsRightBaseCell>;
using VZPorResourceCabinetCell = ResourceCabinet<VZPorContentMallCell>;
