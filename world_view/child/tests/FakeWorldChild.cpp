// A stand-in world child for the app's end of the link: it misbehaves as TARVIK_FAKE_WORLD_CHILD
// says ("garbage", "short-frame", "exit", "hang", "start", "unsealed", "grow-sealed",
// "sealed-shrink", "answers") on the socket it is given.

#include "WorldChildProtocol.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

using tarvik::WorldChildProtocol;

namespace {

constexpr int socketFd = 3;

void write(const std::vector<uint8_t>& bytes, int file = -1)
{
    iovec io {const_cast<uint8_t*>(bytes.data()), bytes.size()};
    msghdr m {};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (file >= 0) {
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &file, sizeof(int));
    }
    sendmsg(socketFd, &m, MSG_NOSIGNAL);
}

// Reads until the app closes the socket.
void drain()
{
    char buffer[4096];
    while (read(socketFd, buffer, sizeof buffer) > 0) {
    }
}

// Reads what the app sends until it closes the socket or SIGUSR1 comes (which the test sends
// once it has seen the first picture); true for the signal.
bool drainUntilSignalled(int signals)
{
    char buffer[4096];
    for (;;) {
        pollfd p[2] {{socketFd, POLLIN, 0}, {signals, POLLIN, 0}};
        if (poll(p, 2, -1) < 0)
            continue;
        if (p[1].revents & POLLIN)
            return true;
        if (p[0].revents && read(socketFd, buffer, sizeof buffer) <= 0)
            return false;
    }
}

// A 16 x 16 surface passed as `seals` say, one picture in it; on SIGUSR1 the surface is cut to
// nothing (refused where it is sealed) and a second picture is announced over it.
int surface(bool sealable, int seals)
{
    using P = WorldChildProtocol;
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    const int signals = signalfd(-1, &usr1, SFD_CLOEXEC);
    const int file = memfd_create("fake-frame", MFD_CLOEXEC | (sealable ? MFD_ALLOW_SEALING : 0));
    const size_t bytes = P::surfaceBytes(16, 16);
    if (signals < 0 || file < 0 || ftruncate(file, off_t(bytes)) != 0 || (seals && fcntl(file, F_ADD_SEALS, seals) != 0))
        return 1;
    auto* mapped = static_cast<uint8_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0));
    if (mapped == MAP_FAILED)
        return 1;
    std::memset(mapped + P::surfaceHeaderBytes, 0x80, bytes - P::surfaceHeaderBytes);
    *reinterpret_cast<uint64_t*>(mapped) = 2;
    write(P::message(P::Type::surface, P::encodeSize(bytes)), file);
    write(P::message(P::Type::frame, P::encode(P::Frame {1, 16, 16, 64})));
    if (!drainUntilSignalled(signals))
        return 0;
    // A second picture, written before the cut (the mapping is not touched after it).
    *reinterpret_cast<uint64_t*>(mapped) = 4;
    const bool shrank = ftruncate(file, 0) == 0;
    write(P::message(P::Type::frame, P::encode(P::Frame {2, 16, 16, 64})));
    drain();
    // A sealed surface that shrank all the same: the test hears of it as the child's end.
    return shrank && (seals & F_SEAL_SHRINK) ? 2 : 0;
}

// Says it has drawn, then answers every tick at once, as a world child that draws does.
int answer()
{
    using P = WorldChildProtocol;
    write(P::message(P::Type::ready));
    std::vector<uint8_t> in;
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = read(socketFd, buffer, sizeof buffer);
        if (n <= 0)
            return 0;
        in.insert(in.end(), buffer, buffer + n);
        for (const auto& message : P::take(in, P::Sender::app))
            if (message.type == P::Type::tick)
                write(P::message(P::Type::ticked));
    }
}

} // namespace

int main()
{
    const char* raw = std::getenv("TARVIK_FAKE_WORLD_CHILD");
    const std::string mode = raw ? raw : "";
    if (mode == "exit")
        return 1;
    if (mode == "answers")
        return answer();
    if (mode == "unsealed")
        return surface(false, 0);
    if (mode == "grow-sealed")
        return surface(true, F_SEAL_GROW | F_SEAL_SEAL);
    if (mode == "sealed-shrink")
        return surface(true, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
    if (mode == "start") {
        // The app's own first message, 1,000 MiB long, from the child, its payload streaming in.
        std::vector<uint8_t> head(8, 0);
        head[0] = uint8_t(WorldChildProtocol::Type::start);
        const uint32_t length = 1000u << 20;
        for (int i = 0; i < 4; ++i)
            head[4 + size_t(i)] = uint8_t(length >> (8 * i));
        write(head);
        const std::vector<uint8_t> chunk(1u << 20, 0xAB);
        for (int i = 0; i < 1000 && send(socketFd, chunk.data(), chunk.size(), MSG_NOSIGNAL) >= 0; ++i) {
        }
        return 0;
    }
    if (mode == "garbage") {
        // A type no side knows, and a length to go with it.
        write({0xE7, 0x03, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4});
    } else if (mode == "short-frame") {
        const int file = memfd_create("fake-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        const size_t bytes = WorldChildProtocol::surfaceHeaderBytes + 16;
        if (file < 0 || ftruncate(file, off_t(bytes)) != 0 ||
            fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
            return 1;
        write(WorldChildProtocol::message(WorldChildProtocol::Type::surface, WorldChildProtocol::encodeSize(bytes)), file);
        close(file);
        write(WorldChildProtocol::message(WorldChildProtocol::Type::frame,
                                          WorldChildProtocol::encode(WorldChildProtocol::Frame {1, 100, 100, 400})));
    }
    // "hang", and the others after their word: never another answer.
    drain();
    return 0;
}
