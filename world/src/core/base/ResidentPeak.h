#pragma once
// The process's resident memory at its highest between two takes. A CPU device's frame takes and
// gives back tens of megabytes within itself (its vertex outputs and the rasteriser's bins, blocks
// of their own that are unmapped when freed), so a reading once a frame mostly falls between those
// moments and misses the frame's own peak: a thread of its own reads it every few milliseconds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vw {

class ResidentPeak {
public:
    // Reads every `every` on a thread of its own until destroyed; zero or less: only at sample()
    // and take().
    explicit ResidentPeak(std::chrono::microseconds every);
    ~ResidentPeak();
    ResidentPeak(const ResidentPeak &) = delete;
    ResidentPeak &operator=(const ResidentPeak &) = delete;

    // Folds one reading into the peak.
    void sample();
    // The highest resident bytes read since the last take, this moment's included, and starts
    // anew; 0 where the system does not say.
    uint64_t take();

private:
    std::atomic<uint64_t> peak {0};
    int fd = -1;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

} // namespace vw
