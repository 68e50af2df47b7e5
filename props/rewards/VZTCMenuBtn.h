#pragma once

#include <optional>

#include "platform/ui/Button.h"
#include "props/core/TCList.h"

// A tab of the landscape total-charge page: one activity, captioned with its title,
// on the unselected or selected tab image. Main queue only.
class VZTCMenuBtn : public ui::Button {
public:
    explicit VZTCMenuBtn(ui::Rect frame = {});

    void setModel(const TCList& activity);
    const std::optional<TCList>& model() const { return model_; }

private:
    std::optional<TCList> model_;
};
