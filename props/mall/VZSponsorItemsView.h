#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "props/core/RPList.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class MallEntryPanel;

// One sponsor entry's card: picture, name and rule, the items it grants at once and
// daily, and its one state (claim, buy with the countdown to free activation, or
// claimed). The landscape card stands in the page's row of four (108 x 226 design
// points); the portrait one fills a table row (296 x 120). The card raises nothing
// itself: its button runs the page's claim or buy block with the entry, and the
// page writes the countdown's time (showTimeLeft). Main queue only.
class VZSponsorItemsView : public ui::View {
public:
    using EntryBlock = std::function<void(const RPList& entry)>;

    VZSponsorItemsView(ui::Rect frame, bool landscape);

    void setModel(const RPList& entry);
    const std::optional<RPList>& model() const { return model_; }
    void setEventpropsBlock(EntryBlock block) { eventpropsBlock_ = std::move(block); }
    void setEventbuypropsBlock(EntryBlock block) { eventbuypropsBlock_ = std::move(block); }
    void stateBtnClick();
    // The countdown label's text: the time left before free activation.
    void showTimeLeft(double seconds);

    const std::shared_ptr<ui::ImageView>& descBg() const { return descBg_; }
    const std::shared_ptr<ui::Label>& propsName() const { return propsName_; }
    const std::shared_ptr<ui::Label>& ruleContent() const { return ruleContent_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<MallEntryPanel>& panel() const { return panel_; }

private:
    bool landscape_;
    std::optional<RPList> model_;
    EntryBlock eventpropsBlock_;
    EntryBlock eventbuypropsBlock_;
    std::shared_ptr<ui::ImageView> descBg_;
    std::shared_ptr<ui::ImageView> propsNameBg_;
    std::shared_ptr<ui::ImageView> propsImgBg_;
    std::shared_ptr<ui::Label> propsName_;
    std::shared_ptr<ui::Label> ruleContent_;
    std::shared_ptr<ui::ImageView> propsImg_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<MallEntryPanel> panel_;
};
