#pragma once
// The app's end of one world child: the program that draws a world in a process of its own, so
// the app itself never loads the graphics device while the world only backs a page, and all of
// it is given back when the child goes. Started without a shell, it gets one end of a socket pair
// as its only input and dies with the app (its parent-death signal, bound to the thread that
// started it, and the socket closing). The app never blocks on it: writes queue and go out as the
// socket takes them, reads take what has come. Used on one thread (the render thread of the
// renderer that owns it).

#include "WorldChildProtocol.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class WorldChildLink {
public:
    // The child program beside the app, installed or in the build tree; empty when there is none.
    static std::string locate();
    // Starts `program` on a new socket pair; throws MessageError with the reason when it cannot.
    explicit WorldChildLink(const std::string& program);
    // Closes the socket. The child ends then, or with the thread that started it (its parent-death
    // signal), or is killed if neither has come within two seconds; it is reaped off this thread.
    ~WorldChildLink();
    WorldChildLink(const WorldChildLink&) = delete;
    WorldChildLink& operator=(const WorldChildLink&) = delete;

    int socket() const { return fd; }
    pid_t pid() const { return child; }
    // Queues a message and writes what the socket takes now; false once the child is gone.
    bool send(WorldChildProtocol::Type type, const std::vector<uint8_t>& payload = {});
    bool flush();
    bool hasPendingOutput() const { return !out.empty(); }

    struct Handler {
        std::function<void(const WorldChildProtocol::Frame&)> frame;
        std::function<void(const std::string& deviceName)> ready;
        std::function<void()> ticked;
        std::function<void(const std::string&)> failure;
        std::function<void(std::vector<VelmoraWorldRiderScreenPosition>)> positions;
    };
    // Reads what has come and hands each message to `handler`. Throws MalformedError for what the
    // protocol refuses (a frame that its surface cannot hold too) and MessageError when the child
    // has gone.
    void read(const Handler& handler);
    // Copies a frame that `read` announced out of the surface into rows of `stride` bytes; false
    // when the child wrote the surface meanwhile (a later frame message brings the picture).
    bool copy(const WorldChildProtocol::Frame& frame, uint8_t* pixels, size_t stride) const;

    // Ends the child at once, for one that no longer answers (and would not end by itself when
    // the socket closes, stopped as it may be); it is reaped as the link goes.
    void kill();

    // Whether a process of this id still runs (a zombie does not).
    static bool alive(pid_t pid);

private:
    void mapSurface(uint64_t bytes);
    void unmapSurface();

    int fd = -1;
    pid_t child = -1;
    std::vector<uint8_t> out, in;
    std::vector<int> passed; // files that came with messages, oldest first
    const uint8_t* surface = nullptr;
    size_t surfaceSize = 0;
};

} // namespace tarvik
