/*
 * Runs the world in a child process and talks to it over a socket pair, with the pictures passing
 * through shared memory. The constructor starts the child, send() and flush() push queued bytes
 * out, and read() gathers bytes and passed files, maps the surfaces and calls the handlers. copy()
 * then takes pixels from the surface read() mapped last, so a frame is to be copied before a later
 * read() replaces that surface. The destructor leaves the wait for the child to a thread of its
 * own.
 */
#include "WorldChildLink.h"

#include "ShaderDiskCache.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvik {
namespace {

constexpr const char* programName = "tarvik-world-child";
// Reads per call: the child's messages are small, and a busy child must not hold this thread.
constexpr int maximumReads = 64;
// Files a child may pass ahead of the messages they belong to.
constexpr size_t maximumPassed = 4;

std::string reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Waits a little for the child to end on its own (it destroys its world first), then kills it,
// and reaps it in every case: no zombie stays behind.
void reap(pid_t pid)
{
    // A pidfd turns readable when its process ends, which gives a wait with a time limit that
    // waitpid lacks. Without one the wait is skipped, and a child still running is killed at once.
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p {pidfd, POLLIN, 0};
        while (poll(&p, 1, 2000) < 0 && errno == EINTR) {
        }
        close(pidfd);
    }
    int status = 0;
    // Zero means still running. Any other result means there is nothing left to kill, and the
    // number may by then belong to another process.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace

// Returns the first candidate that is a regular file this process may execute, or an empty string
// when there is none.
std::string WorldChildLink::locate()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path dir = self.parent_path();
    // Installed beside the app; in the build tree in its own folder, seen from the app's folder or
    // from the world view's tests.
    for (const auto& candidate :
         {dir / programName, dir / "child" / programName, dir / ".." / "world_view" / "child" / programName}) {
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate.lexically_normal().string();
    }
    return {};
}

WorldChildLink::WorldChildLink(const std::string& program)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw MessageError(reason("world child: no socket", errno));
    // The child's end goes to its descriptor 3; kept above it here so the move always happens.
    const int theirs = fcntl(pair[1], F_DUPFD_CLOEXEC, 10);
    close(pair[1]);
    if (theirs < 0) {
        close(pair[0]);
        throw MessageError(reason("world child: no socket", errno));
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, theirs, 3);
    // Comes after the dup2 step, as the actions run in order and this one closes the source
    // descriptor, which is 10 or higher. The child keeps 0 to 3; the copy at 3 does not inherit
    // close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&files, 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    // Blocked and ignored signals are inherited across exec, so the child gets an empty mask and
    // the default action for SIGPIPE and SIGCHLD, whatever the app has set.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string name = program, flag = "--world-socket", number = "3";
    char* argv[] = {name.data(), flag.data(), number.data(), nullptr};
    // The app's environment, with the driver's disk cache off where its folder is full now.
    std::vector<std::string> added = ShaderDiskCache::variablesFor([](const char* variable) { return std::getenv(variable); });
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    // By reference, since the array holds pointers into these strings: they have to stay alive and
    // unmoved until the spawn returns.
    for (std::string& assignment : added)
        environment.push_back(assignment.data());
    environment.push_back(nullptr);
    const int spawned = posix_spawn(&child, program.c_str(), &files, &attributes, argv, environment.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // With this copy open here, the child's exit would never show as end of stream on our side.
    close(theirs);
    // posix_spawn returns its error number instead of setting errno. The destructor does not run
    // for a constructor that throws, so our end is closed by hand.
    if (spawned != 0) {
        close(pair[0]);
        child = -1;
        throw MessageError(reason("world child not started", spawned));
    }
    fd = pair[0];
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Files that no surface message claimed are closed here. The socket closes before the reaping
// starts, so the child can see end of stream and finish within the wait; the thread is detached
// because that can take two seconds.
WorldChildLink::~WorldChildLink()
{
    unmapSurface();
    for (int f : passed)
        close(f);
    if (fd >= 0)
        close(fd);
    if (child > 0)
        std::thread(reap, child).detach();
}

// True does not mean the message has left: what the socket would not take stays queued, in order,
// until the next send() or flush().
bool WorldChildLink::send(WorldChildProtocol::Type type, const std::vector<uint8_t>& payload)
{
    const auto bytes = WorldChildProtocol::message(type, payload);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return flush();
}

bool WorldChildLink::flush()
{
    size_t at = 0;
    bool ok = true;
    while (at < out.size()) {
        // Without MSG_NOSIGNAL, writing to a child that is gone would raise SIGPIPE in the app;
        // this way it is an ordinary error and flush() returns false.
        const ssize_t n = ::send(fd, out.data() + at, out.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            at += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full socket is no failure. With 100 bytes queued and 60 taken before EAGAIN, 40 stay
        // in the queue and the result is true.
        ok = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        break;
    }
    out.erase(out.begin(), out.begin() + std::ptrdiff_t(at));
    return ok;
}

// Works in two steps: first it drains the socket into the byte and file queues, then it handles
// the messages. Handlers run inside this call, the frame handler last. It throws on a malformed
// message and once the child has ended.
void WorldChildLink::read(const Handler& handler)
{
    using P = WorldChildProtocol;
    bool ended = false;
    for (int i = 0; i < maximumReads; ++i) {
        uint8_t buffer[64 * 1024];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * maximumPassed)];
        iovec io {buffer, sizeof buffer};
        msghdr m {};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(fd, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == ECONNRESET) {
            ended = true; // it went with our messages unread
            break;
        }
        if (n < 0)
            throw MessageError(reason("world child lost", errno));
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            // CMSG_LEN(0) is the header alone, so 8 bytes of data after it are two 4-byte
            // descriptors.
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t k = 0; k < count; ++k) {
                int passedFd;
                std::memcpy(&passedFd, CMSG_DATA(c) + k * sizeof(int), sizeof(int));
                passed.push_back(passedFd);
            }
        }
        // The descriptors are already in the queue when this throws, so the destructor still
        // closes them. MSG_CTRUNC means the control buffer was too small for all that was sent.
        if ((m.msg_flags & MSG_CTRUNC) || passed.size() > maximumPassed)
            throw P::MalformedError("more files than messages");
        if (n == 0) {
            ended = true; // what it said before it went still counts (its failure text)
            break;
        }
        in.insert(in.end(), buffer, buffer + n);
    }
    // Only the newest frame of a batch is copied; a new surface drops the older surface's frame.
    std::optional<P::Frame> newest;
    for (auto& message : P::take(in, P::Sender::child)) {
        switch (message.type) {
        case P::Type::surface: {
            const uint64_t bytes = P::decodeSize(message.payload);
            if (passed.empty())
                throw P::MalformedError("a surface without its file");
            // Files and surface messages are paired by order of arrival, the oldest file to the
            // next surface.
            const int file = passed.front();
            passed.erase(passed.begin());
            // Only a surface sealed at its size is mapped: one the child could shrink afterwards
            // would fault the copy out of it and end the app.
            constexpr int sealed = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
            const int seals = fcntl(file, F_GET_SEALS);
            if (seals < 0 || (seals & sealed) != sealed) {
                close(file);
                throw P::MalformedError("a surface that is not sealed");
            }
            struct stat st {};
            const bool sized = fstat(file, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) >= bytes;
            void* mapped = sized ? mmap(nullptr, bytes, PROT_READ, MAP_SHARED, file, 0) : MAP_FAILED;
            // A mapping outlives its descriptor, so the file can be closed whether mmap worked or
            // not. A size of zero also ends as MAP_FAILED.
            close(file);
            if (mapped == MAP_FAILED)
                throw P::MalformedError("a surface smaller than it says");
            // The old surface goes only once the new one is mapped, so a refused surface leaves
            // the old one in place.
            unmapSurface();
            surface = static_cast<const uint8_t*>(mapped);
            surfaceSize = bytes;
            newest.reset();
            break;
        }
        case P::Type::frame: {
            const P::Frame f = P::decodeFrame(message.payload);
            // Checked against the surface mapped at this point in the batch, so a frame ahead of
            // its surface is refused.
            if (!surface || !P::fits(f, surfaceSize))
                throw P::MalformedError("a frame its surface cannot hold");
            newest = f;
            break;
        }
        case P::Type::ready:
            if (handler.ready)
                handler.ready(P::decodeText(message.payload));
            break;
        case P::Type::ticked:
            if (handler.ticked)
                handler.ticked();
            break;
        case P::Type::failure:
            if (handler.failure)
                handler.failure(P::decodeText(message.payload));
            break;
        case P::Type::positions:
            if (handler.positions)
                handler.positions(P::decodePositions(message.payload));
            break;
        default: // take() lets through only what the child sends
            throw P::MalformedError("a message only the app sends");
        }
    }
    if (newest && handler.frame)
        handler.frame(*newest);
    // Thrown last, so that the handlers have had everything the child sent before it ended.
    if (ended)
        throw MessageError("world child ended");
}

// The surface starts with a counter that is odd while a picture is being written. Reading 6 before
// and after the copy gives true; 7 at the start, or 6 and then 8, gives false. After a false the
// pixels may be untouched or a mix of two pictures, so the caller must not show them.
bool WorldChildLink::copy(const WorldChildProtocol::Frame& f, uint8_t* pixels, size_t stride) const
{
    if (!surface || !WorldChildProtocol::fits(f, surfaceSize))
        return false;
    const auto* sequence = reinterpret_cast<const uint64_t*>(surface);
    const uint64_t before = __atomic_load_n(sequence, __ATOMIC_ACQUIRE);
    if (before & 1)
        return false;
    const uint8_t* rows = surface + WorldChildProtocol::surfaceHeaderBytes;
    const size_t row = size_t(f.width) * 4;
    for (uint32_t y = 0; y < f.height; ++y)
        std::memcpy(pixels + size_t(y) * stride, rows + size_t(y) * f.stride, std::min(row, stride));
    // Keeps the pixel reads ahead of the second counter read; otherwise a change during the copy
    // could go unnoticed.
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    return __atomic_load_n(sequence, __ATOMIC_RELAXED) == before;
}

// Only sends the signal. The process number stays reserved until the destructor's thread reaps it,
// so a repeated call cannot hit another process.
void WorldChildLink::kill()
{
    if (child > 0)
        ::kill(child, SIGKILL);
}

bool WorldChildLink::alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The name in parentheses may itself contain a parenthesis, so the last one counts: in "42 (a)
    // b) Z 1" the state two characters on is Z, a zombie, which counts as not alive.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Clearing both fields makes a second call harmless and has copy() return false until another
// surface is mapped.
void WorldChildLink::unmapSurface()
{
    if (surface)
        munmap(const_cast<uint8_t*>(surface), surfaceSize);
    surface = nullptr;
    surfaceSize = 0;
}

} // namespace tarvik
