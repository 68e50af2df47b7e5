#pragma once

namespace ui {

// The moment the screen shows. While the host makes a frame (a Frame lives), one
// time for all of it: what its animations mark, what the painter draws and what
// the repaint check paints again, so that a frame shows one instant however long
// its painting takes. Outside a frame, the dispatcher's monotonic clock. Main
// thread.
class FrameTime {
public:
    static double now();

    // Holds the time at its making for as long as it lives; frames do not nest (an
    // inner one keeps the outer one's time).
    class Frame {
    public:
        Frame();
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        bool outermost_;
    };
};

}  // namespace ui
