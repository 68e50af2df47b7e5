#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "props/core/TLList.h"
#include "props/screens/PropsPrizeButtons.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VZJHFixButton;
class VZJHOptionalGiftView;

// One pack of the time-limited gift page (both orientations, laid out by the
// status-bar orientation when drawn): the pack's name, a strip of slots (its fixed
// gifts, a plus image, then its optional ones) and the buy button ("购 买", greyed
// "已购买" once bought). A pack that asks the player to pick (is_all_fixed 1)
// shows optional_num empty slots (tags 100, 101, ...), at most one per option;
// tapping one opens the optional-gift chooser with the options no slot holds yet,
// and a choice goes up through the select block as the pack's new slot map, which
// the page keeps on the pack and rebinds every row from. A choice made after the
// row was bound again counts for nothing. A gift shown as is (state 1) shows its
// item tip.
// The buy sends event 0 with the goods and the remarks: good_id, then "|" and the
// mid of each chosen gift in slot order. Main queue only.
class VZTimeLimitChildCell : public ui::TableViewCell {
public:
    using SlotMap = std::map<std::string, Optional_Gift>;
    using SelectBlock = std::function<void(const SlotMap& slots)>;
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    static constexpr char kNoMoreOptions[] = "暂无多余的自选道具可选";
    static constexpr char kChooseFirst[] = "请先选择自选道具";
    static constexpr int kFirstOptionalTag = 100;

    // One slot of the strip: its gift (none: the empty-slot look) and its tag (0
    // unless it is an optional slot of a picking pack).
    struct Slot {
        std::optional<StateItems> gift;
        int tag = 0;
    };
    static std::vector<Slot> slotsOf(const TLList& pack);
    // good_id, then "|<mid>" for every chosen gift in slot order.
    static std::string remarksOf(const TLList& pack);

    explicit VZTimeLimitChildCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void binData(const TLList& pack);
    void clickFixedBtn(const std::shared_ptr<VZJHFixButton>& button);
    void buyBtnClick();

    void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    const std::optional<TLList>& listModel() const { return listModel_; }
    const std::shared_ptr<ui::Label>& giftNameLabel() const { return giftNameLabel_; }
    const std::shared_ptr<ui::Button>& buyBtn() const { return buyBtn_; }
    const std::shared_ptr<ui::ItemScrollView>& fixView() const { return fixView_; }
    const std::shared_ptr<ui::ImageView>& bgPorView() const { return bgPorView_; }
    // The chooser, made on first use.
    const std::shared_ptr<VZJHOptionalGiftView>& propsView();

protected:
    void setupCell() override;

private:
    void drawIt();
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void showTip(const std::shared_ptr<VZJHFixButton>& button) const;

    bool landscape_ = true;
    std::optional<TLList> listModel_;
    SelectBlock selectBlock_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::ImageView> bgPorView_;
    std::shared_ptr<ui::ImageView> titleBgImage_;
    std::shared_ptr<ui::Label> giftNameLabel_;
    std::shared_ptr<ui::Button> buyBtn_;
    std::shared_ptr<ui::ItemScrollView> fixView_;
    // The slots of the pack bound last, which the strip's buttons show.
    std::vector<Slot> slots_;
    PropsPrizeButtons<VZJHFixButton> fixButtons_;
    // The plus between the fixed gifts and the optional ones.
    std::shared_ptr<ui::ImageView> plus_;
    std::shared_ptr<VZJHOptionalGiftView> propsView_;
    // Counts the binds, so that a chooser opened for one bind knows the row moved on.
    uint64_t bindCount_ = 0;
};
