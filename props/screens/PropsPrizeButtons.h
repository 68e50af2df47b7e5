#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ItemScrollView.h"

// The prize buttons of a cell's prize strip (or grid): a button only for each
// prize in view, as the strip (ui::ItemScrollView) makes them, so that a strip of
// any length costs what it shows. A button is a small view tree (its images,
// labels and their texts), and the pages bind their rows again on every reply: the
// strip keeps its buttons from bind to bind and binds them to the new prizes.
// Buttons set their inner frames in design points when made, so all are made anew
// when the orientation has turned since. Main thread only.
template <class Button>
class PropsPrizeButtons {
public:
    // Shows count prizes in strip from now on: prize i at frame(i) (content
    // coordinates), shown by bind on a button from make. The caller sets the
    // strip's content size.
    void show(ui::ItemScrollView& strip, size_t count, std::function<std::shared_ptr<Button>()> make,
              std::function<ui::Rect(size_t index)> frame, std::function<void(Button& button, size_t index)> bind) {
        const bool landscape = ui::DesignScale::statusBarIsLandscape();
        if (landscape != landscape_) strip.forgetItemViews();
        landscape_ = landscape;
        strip.setItems({count, std::move(frame), [make = std::move(make)] { return std::shared_ptr<ui::View>(make()); },
                        [bind = std::move(bind)](ui::View& view, size_t index) {
                            bind(static_cast<Button&>(view), index);
                        }});
    }

    // A maker of buttons that each hand themselves to tapped when tapped (a
    // button's target holds it weakly).
    static std::function<std::shared_ptr<Button>()> tappable(std::function<void(const std::shared_ptr<Button>&)> tapped) {
        return [tapped = std::move(tapped)] {
            auto button = std::make_shared<Button>(ui::Rect{});
            std::weak_ptr<Button> weakButton = button;
            button->addTarget(
                [tapped, weakButton](ui::Control&) {
                    if (auto button = weakButton.lock()) tapped(button);
                },
                ui::kControlEventTouchUpInside);
            return button;
        };
    }

private:
    bool landscape_ = false;
};
