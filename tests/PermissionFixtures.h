// What the permission tests share: the tests run as root in CI, and root passes every
// permission check unless its override is taken away for a while.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace torvane::test {

// Takes capabilities from the process's effective set for the guard's lifetime; does
// nothing for an ordinary user, who holds none.
class WithoutCapabilities {
public:
    explicit WithoutCapabilities(std::uint32_t capabilities) {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~capabilities;
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutCapabilities() {
        if (active_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutCapabilities(const WithoutCapabilities&) = delete;
    WithoutCapabilities& operator=(const WithoutCapabilities&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Root's permission override, taken away for the guard's lifetime.
class WithoutPermissionOverride : public WithoutCapabilities {
public:
    WithoutPermissionOverride()
        : WithoutCapabilities((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH)) {}
};

// Whether a new file can be made in `folder` as things stand.
inline bool CanCreateIn(const std::filesystem::path& folder) {
    std::string probe = (folder / "probe.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace torvane::test
