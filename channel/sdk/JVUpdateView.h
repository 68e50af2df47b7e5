#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

// The view that announces a required SDK update; its button opens the update
// address. Nothing removes it. Nib "JVUpdateView".
class JVUpdateView : public ui::View {
public:
    // Opens the update address with the system when it is a web page or the box app.
    void goToUrl();

    std::shared_ptr<ui::Button> updateBtn;
};
