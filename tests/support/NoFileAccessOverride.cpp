/*
 * Lowers the calling thread's file capabilities on construction and restores the saved sets on
 * destruction, if lowering them succeeded.
 */
#include "tests/support/NoFileAccessOverride.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

__user_cap_header_struct thisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

}  // namespace

NoFileAccessOverride::NoFileAccessOverride() {
    __user_cap_header_struct header = thisThread();
    if (syscall(SYS_capget, &header, saved_) != 0) return;
    __user_cap_data_struct without[_LINUX_CAPABILITY_U32S_3] = {saved_[0], saved_[1]};
    // Only the effective bits are cleared. The permitted ones stay, which is what allows the
    // destructor to raise them again.
    without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    header = thisThread();
    dropped_ = syscall(SYS_capset, &header, without) == 0;
}

NoFileAccessOverride::~NoFileAccessOverride() {
    if (!dropped_) return;
    __user_cap_header_struct header = thisThread();
    syscall(SYS_capset, &header, saved_);
}

}  // namespace testsupport
