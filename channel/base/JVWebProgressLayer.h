#pragma once

#include <memory>

#include "channel/base/JVTimer.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The progress line of a web page: an orange line 2 points wide along y = 2,
// from the left edge across the screen's width, drawn up to its stroke end (0 to
// 1). Once started it grows by a step every 0.03 s, ten times slower past 0.8, and
// waits at 0.97 for the page to finish; finishing draws it whole and removes it a
// quarter second later. Main queue only.
class JVWebProgressLayer : public ui::View {
public:
    static constexpr double kLineWidth = 2;
    static constexpr double kTick = 0.03;
    static constexpr double kFirstStep = 0.01;
    static constexpr double kSlowStep = 0.001;
    static constexpr double kSlowFrom = 0.8;
    static constexpr double kWaitAt = 0.97;
    static constexpr double kRemoveAfter = 0.25;

    // A new line with that frame, its timer made and paused.
    static std::shared_ptr<JVWebProgressLayer> layerWithFrame(ui::Rect frame);

    explicit JVWebProgressLayer(ui::Rect frame);
    ~JVWebProgressLayer() override;

    void startLoad();
    void finishedLoad();
    // Stops the timer for good.
    void closeTimer();

    double strokeEnd() const { return strokeEnd_; }
    double plusWidth() const { return plusWidth_; }
    static ui::Color strokeColor() { return ui::Color::rgb(255, 127, 0); }

    void draw(cairo_t* cr) const override;

private:
    // One tick of the timer.
    void pathChanged(JVTimer& timer);

    std::shared_ptr<JVTimer> timer_;
    double strokeEnd_ = 0;
    double plusWidth_ = kFirstStep;
};
