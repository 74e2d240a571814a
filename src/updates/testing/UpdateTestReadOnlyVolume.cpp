#include "updates/testing/UpdateTestReadOnlyVolume.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tarvik {

namespace {

constexpr int unavailable = 126;
// What a child that threw or died answers.
constexpr int failed = 127;

bool writeAll(const char* file, const std::string& text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// This process alone in a mount namespace of its own, where it may mount.
bool ownMounts()
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeAll("/proc/self/setgroups", "deny") && writeAll("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeAll("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

std::optional<int> UpdateTestReadOnlyVolume::run(const std::filesystem::path& at,
                                                 const std::function<void(const std::filesystem::path&)>& prepare,
                                                 const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (!ownMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tarvik-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") != 0)
            ::_exit(unavailable);
        int answer = failed;
        try {
            prepare(at);
            if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
                ::_exit(unavailable);
            answer = check();
        } catch (...) {
            // forked: the test sees `failed`; nothing else may run here but the exit.
        }
        ::_exit(answer);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == unavailable)
        return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : failed;
}

} // namespace tarvik
