#pragma once

#include <linux/capability.h>

namespace testsupport {

// While it lives, the calling thread reads and writes files by their modes even
// when the tests run as root: it drops the thread's file-access override
// capabilities (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from its effective set and
// raises them again when it goes. So a file of mode 000 is unreadable to it, as it
// is to a user. Nothing changes for a user without those capabilities.
class NoFileAccessOverride {
public:
    NoFileAccessOverride();
    ~NoFileAccessOverride();

    NoFileAccessOverride(const NoFileAccessOverride&) = delete;
    NoFileAccessOverride& operator=(const NoFileAccessOverride&) = delete;

private:
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool dropped_ = false;
};

}  // namespace testsupport
