#include "platform/host/HostDispatcher.h"

namespace host {

void HostDispatcher::schedule(double delaySeconds, std::function<void()> block) {
    // The blocks die with loop_, which this object owns, so they may point back at it.
    loop_.schedule(delaySeconds, [this, block = std::move(block)] {
        block();
        if (observer_) observer_();
    });
}

}  // namespace host
