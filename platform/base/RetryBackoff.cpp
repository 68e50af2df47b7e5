/*
 * Returns the stored pause, then advances it: 0, 0.5, 1, 2, 4, 8, 8.
 */
#include "platform/base/RetryBackoff.h"

#include <algorithm>

namespace base {

double RetryBackoff::nextDelay() {
    const double pause = pause_;
    // Zero needs its own case, as doubling it would stay zero.
    pause_ = pause == 0 ? kFirstPause : std::min(pause * 2, kLongestPause);
    return pause;
}

}  // namespace base
