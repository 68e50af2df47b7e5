#pragma once

#include <optional>

#include "props/core/StateItems.h"
#include "props/screens/PropsItemButton.h"

// The item button of the time-limited gift page, whose look follows the item's
// client-side state: 1 (shown item) and 2 (chosen option) show icon and count on
// "time_ptopsbg"; 4 greys the item with the masking; 3 and every other value is an
// empty slot, the "add" image without count. Rebinding resets masking and count
// first, so the look depends only on the new item.
class VZJHFixButton : public PropsItemButton {
public:
    static constexpr char kItemBackground[] = "VADUVIVO.bundle/gifts/time_ptopsbg";
    static constexpr char kAddBackground[] = "VADUVIVO.bundle/gifts/time_gift_add";

    explicit VZJHFixButton(ui::Rect frame = {});

    // Binds the item, laid out for the status-bar orientation now.
    void setModel(const StateItems& item);
    // Lays the button out again in the landscape geometry at the portrait scale
    // (the portrait optional-gift grid); model, images and state stay.
    void bindModel(const StateItems& item);
    // The item last bound by setModel; empty before the first.
    const std::optional<StateItems>& model() const { return model_; }

private:
    void drawIt();

    std::optional<StateItems> model_;
};
