/*
 * A detached thread blocks on a pipe until the signal handler writes a byte into it, then waits
 * the given seconds and ends the process.
 */
#include "app/TerminationLastResort.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tarvik {

namespace {

int signalled[2] = {-1, -1};

} // namespace

void TerminationLastResort::start(int seconds)
{
    // Once the pipe exists a second call returns here, so there is one thread per process.
    if (signalled[0] >= 0 || pipe2(signalled, O_CLOEXEC) != 0)
        return;
    std::thread([seconds] {
        char byte = 0;
        while (read(signalled[0], &byte, 1) < 0 && errno == EINTR) {
        }
        // A process that ends in time never gets past this wait.
        while (poll(nullptr, 0, seconds * 1000) < 0 && errno == EINTR) {
        }
        std::fputs("tarvik: the app did not end after SIGTERM; ending it now\n", stderr);
        // `_exit` runs no exit handlers or static destructors, which could wait on the held main
        // thread.
        _exit(128 + SIGTERM);
    }).detach();
}

void TerminationLastResort::noteSignal()
{
    if (signalled[1] < 0)
        return;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(signalled[1], &byte, 1);
}

} // namespace tarvik
