// A stand-in world child for the app's end of the link: it misbehaves as TARVIK_FAKE_WORLD_CHILD
// says ("garbage", "short-frame", "exit", "hang") on the socket it is given.

#include "WorldChildProtocol.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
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

} // namespace

int main()
{
    const char* raw = std::getenv("TARVIK_FAKE_WORLD_CHILD");
    const std::string mode = raw ? raw : "";
    if (mode == "exit")
        return 1;
    if (mode == "garbage") {
        // A type no side knows, and a length to go with it.
        write({0xE7, 0x03, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4});
    } else if (mode == "short-frame") {
        const int file = memfd_create("fake-frame", MFD_CLOEXEC);
        const size_t bytes = WorldChildProtocol::surfaceHeaderBytes + 16;
        if (file < 0 || ftruncate(file, off_t(bytes)) != 0)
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
