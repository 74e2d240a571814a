#include "course/SkylineFollow.h"

#include <cmath>
#include <pthread.h>

namespace vw::skyline {
namespace {

void run(std::shared_ptr<Slot> slot) {
    pthread_setname_np(pthread_self(), "tarvik-skyline");
    for (;;) {
        Slot::Request request;
        {
            std::unique_lock<std::mutex> hold(slot->m);
            slot->cv.wait(hold, [&] { return slot->stop || slot->request.has_value(); });
            if (slot->stop) return;
            request = std::move(*slot->request);
            slot->request.reset();
        }
        Sighting s = field::sight(*request.field, request.samples, request.eye, request.cut);
        request.field.reset();
        std::lock_guard<std::mutex> hold(slot->m);
        slot->result = Slot::Result{std::move(s), request.job, float(request.eye.alt)};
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
            failed = true;
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> hold(slot->m);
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
    ++job;
    std::lock_guard<std::mutex> hold(worker.slot->m);
    worker.slot->request.reset();
    worker.slot->result.reset();
}

void Shown::step(Position camera, const ToEye &toEye, const Update &update) {
    if (!data || !data->field) return;
    if (pending) {
        std::unique_lock<std::mutex> hold(worker.slot->m, std::try_to_lock);
        if (!hold.owns_lock()) return; // busy: next frame
        if (!worker.slot->result) return;
        Slot::Result result = std::move(*worker.slot->result);
        worker.slot->result.reset();
        hold.unlock();
        if (result.job != job) return; // an answer from before a restart
        pending = false;
        update(result.sighting, jump, result.altitude, eye);
        return;
    }
    if (!std::isfinite(camera[0]) || !std::isfinite(camera[1]) || !std::isfinite(camera[2])) return;
    const bool first = !hasEye;
    if (!first) {
        const float moved = std::hypot(camera[0] - eye[0], camera[1] - eye[1], camera[2] - eye[2]);
        if (moved < 10) return;
        jump = moved > 30;
    } else {
        jump = false;
    }
    hasEye = true;
    eye = camera;
    const field::Eye geo = toEye(camera);
    if (first) {
        // The first sighting shows in this frame.
        update(field::sight(*data->field, data->samples, geo, cut), true, float(geo.alt), camera);
        return;
    }
    ++job;
    if (!workerFailed && worker.ask({job, cut, data->field, data->samples, geo})) {
        pending = true;
        return;
    }
    workerFailed = true;
    update(field::sight(*data->field, data->samples, geo, cut), jump, float(geo.alt), camera);
}

} // namespace follow
} // namespace vw::skyline
