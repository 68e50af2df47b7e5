#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

// A progress overlay attached to a view: it covers the view's bounds, takes every
// touch meant for it, and shows a spinner in a dark rounded box at its centre,
// with an optional text below. Showing or hiding animated fades it over
// kAnimationDuration; hidden, it leaves its superview.
class ProgressOverlay : public View {
public:
    static constexpr double kAnimationDuration = 0.3;

    explicit ProgressOverlay(Rect frame = {});

    // A new overlay over view's bounds, shown.
    static std::shared_ptr<ProgressOverlay> showAddedTo(const std::shared_ptr<View>& view, bool animated);
    // Hides the topmost overlay on view; false when there is none.
    static bool hideForView(const std::shared_ptr<View>& view, bool animated);
    // The topmost overlay directly on view, if any.
    static std::shared_ptr<ProgressOverlay> overlayForView(const std::shared_ptr<View>& view);

    void showAnimated(bool animated);
    void hideAnimated(bool animated);
    bool isShowing() const { return showing_; }
    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& text);

    void layoutSubviews() override;

private:
    // Builds the box, spinner and label once the overlay is owned.
    void attachParts();

    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
    std::string labelText_;
    unsigned generation_ = 0;  // a later show cancels the removal of an earlier hide
    bool showing_ = false;
};

}  // namespace ui
