#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "props/core/Items.h"
#include "props/core/VZJHShopCoinModel.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The speech bubble beside a tapped reward item: the item's name (and count) over
// its description, on the stretched bubble image, 157 design points wide and as
// high as the texts need. It only shows its texts and sizes itself: after
// setModel or setCoinmodel its frame is (0, 0, width, height), which the caller
// reads to place it (PropsTipPresenter finds the host, places and removes it).
// Missing texts show as empty. Main queue only.
class VZFloatTipView : public ui::View {
public:
    // The online-time turntable's sectors: the title is the name without count.
    static constexpr int64_t kNameOnlyType = 15;

    VZFloatTipView();

    // The tip of a prize (a wheel's sector, its centre prize), sized: type first,
    // then setModel. None for a prize without an item, which has nothing to tell.
    static std::shared_ptr<VZFloatTipView> forItem(const std::optional<Items>& item, int64_t type = 0);

    // Takes effect at the next setModel.
    void setType(int64_t type) { type_ = type; }
    int64_t type() const { return type_; }
    // Shows "<name> * <amount>" (type 15: the name) over the description.
    void setModel(const Items& item);
    const std::optional<Items>& model() const { return model_; }
    // Shows a coin-shop stage's title over its description.
    void setCoinmodel(const VZJHShopCoinModel& stage);
    const std::optional<VZJHShopCoinModel>& coinmodel() const { return coinmodel_; }

    const std::shared_ptr<ui::ImageView>& floatBg() const { return floatBg_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& descLabel() const { return descLabel_; }

private:
    // Sets both texts and sizes labels, bubble and tip for the status-bar orientation.
    void layOut(const std::string& title, const std::string& desc);

    int64_t type_ = 0;
    std::optional<Items> model_;
    std::optional<VZJHShopCoinModel> coinmodel_;
    std::shared_ptr<ui::ImageView> floatBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> descLabel_;
};
