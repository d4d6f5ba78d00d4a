/*
 * Switches off root's right to bypass file modes through the Linux capability calls, and back on
 * later.
 */
#include "FileAccessOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setEffectiveOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Only the effective set changes. The permitted set keeps the rights, which is what allows
    // them to be raised again.
    data[0].effective = on ? (data[0].effective | (data[0].permitted & kOverrides))
                           : (data[0].effective & ~kOverrides);
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutFileAccessOverride::WithoutFileAccessOverride() : changed_(setEffectiveOverrides(false)) {}

WithoutFileAccessOverride::~WithoutFileAccessOverride()
{
    // Skipped if the first change failed.
    if (changed_)
        setEffectiveOverrides(true);
}
