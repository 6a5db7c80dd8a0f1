// What the permission tests share: the tests run as root in CI, and root passes every
// permission check unless its override is taken away for a while.
#pragma once

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// The ids an ordinary user runs under in the rows that root sets up: nobody's.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// Runs `body` in a child process and returns what it returned: empty for success, else what
// went wrong. What the child sets up for itself (a mount namespace, another user id) ends with
// it, also when a check fails, so nothing is left behind for the next test.
inline std::string InChildProcess(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe to a child";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(channel[0]);
        const std::string result = body();
        const ssize_t put = ::write(channel[1], result.data(), result.size());
        ::_exit(put == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            result.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process died: " + result;
    }
    return result;
}

// In a child process of root's: becomes the ordinary user for good; empty when done.
inline std::string BecomeOrdinaryUser() {
    if (::setgroups(0, nullptr) != 0 ||
        ::setresgid(kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) != 0 ||
        ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0) {
        return "cannot become the ordinary user";
    }
    return {};
}

}  // namespace torvane::test
