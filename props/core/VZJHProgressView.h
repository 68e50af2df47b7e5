#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

// The props SDK's loading overlay: a spinning ring with a still icon in the middle
// of the key window, over a clear cover that takes every touch. One overlay for the
// process, shown and removed with show() and dissmiss(): each show() holds it up
// until its own dissmiss(), so while one of two overlapping requests still runs its
// cover keeps guarding the screen against a second tap. A dissmiss() without a show()
// changes nothing. Both queue their work on the main queue, where it runs in call
// order.
class VZJHProgressView : public ui::View {
public:
    static constexpr char kRotateAnimationKey[] = "rotateAnimation";

    // The shared overlay, made on first use.
    static std::shared_ptr<VZJHProgressView> sharedView();
    static void show();
    static void dissmiss();

    // Queue the showing steps, or the release of one show (the removing steps once
    // none holds it), for this overlay.
    void showView();
    void dissmissView();

    // The parts, made on first use and then reused.
    std::shared_ptr<ui::Button> coverView();
    std::shared_ptr<ui::ImageView> lightImage();  // the ring that spins
    std::shared_ptr<ui::ImageView> loading();     // the icon above it

    explicit VZJHProgressView(ui::Rect frame);

private:
    void showOnKeyWindow();
    void removeFromWindows();

    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::ImageView> lightImage_;
    std::shared_ptr<ui::ImageView> loading_;
    int holds_ = 0;  // the shows not yet dismissed
};
