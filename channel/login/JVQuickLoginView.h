#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

// A one-button view that hands the login to the channel's box app, or opens the
// box download page when the app is missing. Nib "JVQuickLoginView".
class JVQuickLoginView : public ui::View {
public:
    void doBtnClick();

    std::shared_ptr<ui::Button> quickBtn;
};
