#include "updates/testing/UpdateTestReadOnlyVolume.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tarvik {

namespace {

// The child's set-up steps; a failed one is its exit status, with its errno on the pipe.
enum Step : int { namespaces = 120,
                  privateMounts,
                  volume,
                  readOnly };
// What a child that threw or died answers.
constexpr int failed = 127;

const char* stepName(int step)
{
    switch (step) {
    case namespaces: return "a mount namespace of its own";
    case privateMounts: return "private mounts";
    case volume: return "a tmpfs";
    case readOnly: return "a read-only remount";
    default: return "its set-up";
    }
}

bool writeAll(const char* file, const char* text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto size = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(fd, text, static_cast<std::size_t>(size)) == size;
    ::close(fd);
    return written;
}

// This process alone in a mount namespace of its own, where it may mount. The id maps are made
// before the fork: only system calls run in the child before `prepare`.
bool ownMounts(const std::string& uidMap, const std::string& gidMap)
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        return true;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeAll("/proc/self/setgroups", "deny") && writeAll("/proc/self/uid_map", uidMap.c_str()) &&
           writeAll("/proc/self/gid_map", gidMap.c_str());
}

[[noreturn]] void giveUp(int pipe, Step step)
{
    const int error = errno;
    [[maybe_unused]] const auto sent = ::write(pipe, &error, sizeof error);
    ::_exit(step);
}

// The threads of this process; 0 when it cannot be told.
int threadCount()
{
    int count = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        std::array<char, 256> line {};
        while (std::fgets(line.data(), line.size(), status))
            if (std::strncmp(line.data(), "Threads:", 8) == 0)
                count = std::atoi(line.data() + 8);
        std::fclose(status);
    }
    return count;
}

} // namespace

std::optional<int> UpdateTestReadOnlyVolume::run(const std::filesystem::path& at,
                                                 const std::function<void(const std::filesystem::path&)>& prepare,
                                                 const std::function<int()>& check, std::string& whyNot, int pollLimit)
{
    if (const int threads = threadCount(); threads != 1) {
        whyNot = "the test process runs " + std::to_string(threads) + " threads, and a forked child could wait for ever on a lock one of them held";
        return std::nullopt;
    }
    const std::string uidMap = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getegid()) + " 1";
    const std::string target = at.string();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        whyNot = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        whyNot = std::string("no child: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        if (!ownMounts(uidMap, gidMap))
            giveUp(fds[1], namespaces);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            giveUp(fds[1], privateMounts);
        if (::mount("tarvik-test", target.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") != 0)
            giveUp(fds[1], volume);
        // The process was single-threaded at the fork, so the child holds every lock it may need.
        int answer = failed;
        try {
            prepare(at);
            if (::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
                giveUp(fds[1], readOnly);
            answer = check();
        } catch (...) {
            // forked: the test sees `failed`; nothing else may run here but the exit.
        }
        ::_exit(answer);
    }
    ::close(fds[1]);
    // The pipe closes when the child ends; a child still there after the last poll is killed.
    int error = 0;
    bool ended = false;
    for (int i = 0; i < pollLimit && !ended; ++i) {
        pollfd watch {fds[0], POLLIN, 0};
        if (::poll(&watch, 1, 100) > 0) {
            const auto got = ::read(fds[0], &error, sizeof error);
            ended = got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN);
        }
    }
    ::close(fds[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return failed;
    if (WIFEXITED(status) && WEXITSTATUS(status) >= namespaces && WEXITSTATUS(status) <= readOnly) {
        whyNot = std::string("the child could not make ") + stepName(WEXITSTATUS(status)) + ": " + std::strerror(error);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : failed;
}

} // namespace tarvik
