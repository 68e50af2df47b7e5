#pragma once

namespace base {

// The pauses of something retried without limit after failures: the first retry
// at once, then kFirstPause, doubling up to kLongestPause; reset() after a
// success starts over. A server that refuses connections is then asked a few
// times a second at first and every few seconds later, never in a busy loop.
class RetryBackoff {
public:
    static constexpr double kFirstPause = 0.5;
    static constexpr double kLongestPause = 8;

    // The pause in seconds before the next retry; each call lengthens the next one.
    double nextDelay();
    void reset() { pause_ = 0; }

private:
    double pause_ = 0;  // the pause the next call gives
};

}  // namespace base
