#pragma once

#include <memory>
#include <string>

#include "channel/base/JVTimer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The channel kit's loading indicator: nine grey dots on a ring the size of the
// view, each 13 points across, that shrink from full size to nothing in turn
// (0.7 s each, the next one 0.7 / 9 s later); with a title, a grey text below the
// ring that cycles "title...", "title..", "title." every 0.2 s. It is built when
// it is made and can be dismissed once. Main queue only.
//
// The dots are views in the ring view `replayer` (the first of them `dotLayer`),
// each turned 40 degrees further about the ring's centre. The view keeps its
// label timer itself, as a timer is kept by its owner here.
class JVProgressDP : public ui::View {
public:
    static constexpr int kInstanceCount = 9;
    static constexpr double kDotSize = 13;
    static constexpr double kDotTop = 10;
    static constexpr double kCycle = 0.7;
    static constexpr double kLabelTick = 0.2;
    static constexpr double kLabelGap = 8;
    static constexpr char kScaleAnimation[] = "transform.scale";

    explicit JVProgressDP(ui::Rect frame = {});

    // Starts the dots.
    void show();
    // Keeps the title, starts the dots and shows the cycling title below them.
    void showWithTitle(const std::string& title);
    // Stops the dots and the title for good.
    void dismiss();

    std::string title;
    std::weak_ptr<ui::Label> label;
    std::weak_ptr<ui::View> dotLayer;
    std::weak_ptr<ui::View> replayer;

private:
    void setup();
    // The next step of the title's dots, by the label's tag (0, 1, 2).
    void changeLable();

    std::shared_ptr<JVTimer> timer_;
    bool dismissed_ = false;
};
