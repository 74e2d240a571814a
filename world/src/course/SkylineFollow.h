#pragma once
// The skyline kept in step with the camera: a new sighting whenever the eye has moved 10 m, the
// first one at once on the calling (render) thread, the later ones on one long-lived worker thread,
// "tarvik-skyline", fed through a single slot (a mutex and a condition variable). Results carry the
// job number they answer, so a restart (new data or cut) drops every answer still on its way. The
// render thread never waits for the worker in the per-frame step; it only tries the lock.
// Marching on the calling thread instead spreads a sighting over the frames, a quarter of its
// directions a frame; that is also what a failed thread start falls back to, so that no frame pays
// for a whole sighting but the first.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <array>

#include "course/Sighting.h"
#include "course/Skyline.h"

namespace vw::skyline {

struct Slot {
    struct Request {
        uint64_t job = 0;
        Cut cut;
        std::shared_ptr<const field::Field> field;
        uint32_t samples = 0;
        field::Eye eye;
    };
    struct Result {
        Sighting sighting;
        uint64_t job = 0;
        float altitude = 0;
    };
    std::mutex m;
    std::condition_variable cv;
    std::optional<Request> request;
    std::optional<Result> result;
    bool stop = false;
    // The thread ended on a sighting that failed (memory ran out); it takes no more requests.
    bool failed = false;
    // Tests: the thread's next sighting fails so.
    bool failSighting = false;
};

class Worker {
public:
    Worker() : slot(std::make_shared<Slot>()) {}
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    // Starts the thread on first use; false when it could not be started or has ended on a failed
    // sighting (nothing was stored).
    bool ask(Slot::Request request);
    bool started() const { return thread.joinable(); }
    const std::shared_ptr<Slot> slot;
    // Tests: the thread start fails as if the system refused it.
    bool failStart = false;

private:
    std::thread thread;
    bool failed = false;
};

namespace follow {

using Position = std::array<float, 3>; // world metres (x, y, z)

// The world's side: what is shown, the job counter and the worker.
class Shown {
public:
    // Bands to show: the sighting, whether it is a jump (the eye moved over 30 m), the eye altitude
    // and the camera position it was made for.
    using Update = std::function<void(const Sighting &, bool jump, float altitude, Position eye)>;
    // The camera position as a geographic eye (World::skyline_eye).
    using ToEye = std::function<field::Eye(Position)>;

    void setData(std::optional<SkylineData> data);
    void setCut(const Cut &cut);
    // Forgets what is shown or under way; the next step computes at once.
    void restart();
    // The per-frame step: only with a height field.
    void step(Position camera, const ToEye &toEye, const Update &update);

    // A sighting marched on the calling thread: the directions done so far (the cursor), the
    // camera position and eye it is made for, and its bands and relief as far as they are done.
    struct March {
        uint32_t done = 0;
        Position at {};
        field::Eye eye;
        Sighting sighting;
    };

    const std::optional<SkylineData> &skylineData() const { return data; }
    const Cut &cutRecord() const { return cut; }

    Worker worker;
    bool pending = false;
    uint64_t job = 0;
    bool hasEye = false;
    Position eye {};
    bool jump = false;
    bool workerFailed = false;
    // Off: sightings come from the worker. On: each is marched here over a few frames.
    bool marchOnThread = false;
    std::optional<March> march;

private:
    void collect(const ToEye &toEye, const Update &update);
    void beginMarch(Position camera, const ToEye &toEye);
    void marchStep(Position camera, const ToEye &toEye, const Update &update);

    Cut cut;
    std::optional<SkylineData> data;
};

} // namespace follow
} // namespace vw::skyline
