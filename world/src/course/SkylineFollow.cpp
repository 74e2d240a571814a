#include "course/SkylineFollow.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <pthread.h>

namespace vw::skyline {
namespace {

void run(std::shared_ptr<Slot> slot) {
    pthread_setname_np(pthread_self(), "tarvik-skyline");
    for (;;) {
        Slot::Request request;
        bool fail = false;
        {
            std::unique_lock<std::mutex> hold(slot->m);
            slot->cv.wait(hold, [&] { return slot->stop || slot->request.has_value(); });
            if (slot->stop) return;
            request = std::move(*slot->request);
            fail = slot->failSighting;
            slot->request.reset();
        }
        Sighting s;
        try {
            if (fail) throw std::bad_alloc();
            s = field::sight(*request.field, request.samples, request.eye, request.cut);
        } catch (...) {
            // Nothing may leave the thread: the world marches its sightings itself from now on.
            request.field.reset();
            std::lock_guard<std::mutex> hold(slot->m);
            slot->failed = true;
            slot->cv.notify_all();
            return;
        }
        request.field.reset();
        std::lock_guard<std::mutex> hold(slot->m);
        slot->result = Slot::Result {std::move(s), request.job, float(request.eye.alt)};
        slot->cv.notify_all();
    }
}

} // namespace

Worker::~Worker() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(slot->m);
        slot->stop = true;
    }
    slot->cv.notify_all();
    thread.join();
}

bool Worker::ask(Slot::Request request) {
    if (!thread.joinable()) {
        if (failed) return false;
        try {
            if (failStart) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            thread = std::thread(run, slot);
        } catch (const std::system_error &) {
            // No worker thread: the caller follows the skyline on its own thread.
            failed = true;
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> hold(slot->m);
        if (slot->failed) return false;
        slot->request = std::move(request); // a request not yet taken is replaced
    }
    slot->cv.notify_all();
    return true;
}

namespace follow {

void Shown::setData(std::optional<SkylineData> d) {
    data = std::move(d);
    restart();
}

void Shown::setCut(const Cut &c) {
    cut = c;
    restart();
}

void Shown::restart() {
    hasEye = false;
    pending = false;
    march.reset();
    ++job;
    std::lock_guard<std::mutex> hold(worker.slot->m);
    worker.slot->request.reset();
    worker.slot->result.reset();
}

namespace {

bool isFinite(Position p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

float between(Position a, Position b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

} // namespace

void Shown::collect(const ToEye &toEye, const Update &update) {
    std::unique_lock<std::mutex> hold(worker.slot->m, std::try_to_lock);
    if (!hold.owns_lock()) return; // busy: next frame
    if (worker.slot->failed) {
        // The job died with the thread: it is marched here, and every later one.
        hold.unlock();
        pending = false;
        workerFailed = true;
        marchOnThread = true;
        beginMarch(eye, toEye);
        return;
    }
    if (!worker.slot->result) return;
    Slot::Result result = std::move(*worker.slot->result);
    worker.slot->result.reset();
    hold.unlock();
    if (result.job != job) return; // an answer from before a restart
    pending = false;
    update(result.sighting, jump, result.altitude, eye);
}

void Shown::step(Position camera, const ToEye &toEye, const Update &update) {
    if (!data || !data->field) return;
    // A collected answer leaves the frame free to ask for the next one at once.
    if (pending && !marchOnThread) collect(toEye, update);
    if (marchOnThread) {
        marchStep(camera, toEye, update);
        return;
    }
    if (pending || !isFinite(camera)) return;
    float moved = 0;
    if (hasEye) {
        moved = between(camera, eye);
        if (moved < 10) return;
    }
    const field::Eye geo = toEye(camera);
    if (!hasEye) {
        // The first sighting shows in this frame.
        jump = false;
        hasEye = true;
        eye = camera;
        update(field::sight(*data->field, data->samples, geo, cut), true, float(geo.alt), camera);
        return;
    }
    ++job;
    if (!workerFailed && worker.ask({job, cut, data->field, data->samples, geo})) {
        jump = moved > 30;
        eye = camera;
        pending = true;
        return;
    }
    // Without the thread this and every later sighting are marched here, a part a frame.
    workerFailed = true;
    marchOnThread = true;
    marchStep(camera, toEye, update);
}

void Shown::beginMarch(Position camera, const ToEye &toEye) {
    const uint32_t all = data->samples;
    March m;
    m.at = camera;
    m.eye = toEye(camera);
    m.sighting.bands.assign(data->field->limits.size(), Band(all, Sample {-1, 0, 0}));
    m.sighting.relief.assign(size_t(kReliefRows) * all, {0, 0, 0, 0});
    march = std::move(m);
}

void Shown::marchStep(Position camera, const ToEye &toEye, const Update &update) {
    const uint32_t all = data->samples;
    if (!march) {
        if (!isFinite(camera)) return;
        if (hasEye) {
            const float moved = between(camera, eye);
            if (moved < 10) return;
            jump = moved > 30;
        } else {
            jump = true;
        }
        beginMarch(camera, toEye);
    }
    // The first sighting (also the first after a restart) is marched whole; the others a quarter
    // of the directions a frame, so they show on the fourth frame.
    const uint64_t step = hasEye ? (uint64_t(all) + 3) / 4 : uint64_t(all);
    const uint32_t end = uint32_t(std::min<uint64_t>(all, march->done + step));
    field::march(*data->field, all, march->eye, cut, march->done, end, march->sighting.bands, march->sighting.relief);
    march->done = end;
    if (end < all) return;
    field::finish(*data->field, all, march->eye, cut, march->sighting.bands);
    const March done = std::move(*march);
    march.reset();
    hasEye = true;
    eye = done.at;
    update(done.sighting, jump, float(done.eye.alt), done.at);
}

} // namespace follow
} // namespace vw::skyline
