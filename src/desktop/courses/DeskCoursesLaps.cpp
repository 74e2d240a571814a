// How many laps a workout covers on a course, and the rider's fastest lap per course.
#include "desktop/courses/DeskCourses.h"

#include "foundation/Scheduler.h"
#include "foundation/FailureNote.h"

#include "diagnostics/AppLocale.h"
#include "ride/courses/CornerSpeed.h"
#include "ride/courses/LapTiming.h"
#include "ride/recording/RideRecorder.h"
#include "training/WorkoutSchedule.h"

#include <QMetaObject>
#include <QPointer>

#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// Maps a distance onto the course; `length` must be above zero. On a 1000 m loop 2500 gives 500,
// and -100 gives 900 because fmod keeps the sign of x. Without a loop 1200 stays at 1000, so the
// end of the course goes on applying.
double wrapped(double x, double length, bool loop)
{
    if (loop) {
        double position = std::fmod(x, length);
        return position < 0 ? position + length : position;
    }
    return std::clamp(x, 0.0, length);
}

// Reads between evenly spaced values, with `fraction` running from 0 to 1. Five values at 0.3 give
// f = 1.2, a fifth of the way from values[1] to values[2]. At 1.0 the index is held at count - 2
// with t = 1, which yields the last value. At least two values are needed, or count - 2 wraps
// around.
double interpolate(const std::vector<double>& values, double fraction)
{
    const auto count = values.size();
    const double f = fraction * double(count - 1);
    const auto i = std::min(count - 2, static_cast<std::size_t>(std::max(0.0, std::floor(f))));
    const double t = f - double(i);
    return values[i] + (values[i + 1] - values[i]) * t;
}

} // namespace

// Simulates the ride from a standstill in steps of at most 0.1 s and divides the distance by the
// course length. Speed and position carry over from one segment to the next.
std::optional<double> DeskCourses::laps(const Workout& workout, int ftp, const Route& route) const
{
    // Written as a negation so that a NaN length is refused too.
    if (!(route.lengthMeters > 0) || ftp <= 0)
        return std::nullopt;
    // Adds 9 to a rider weight held between 35 and 250: 75 gives 84, 30 gives 44 and 300 gives
    // 259. A weight that is not finite counts as 75.
    const double mass = !std::isfinite(weight) ? 84 : weight < 35 ? 44
                                                                  : std::min(weight, 250.0) + 9;
    constexpr double g = 9.80665;
    const CornerSpeed corners(route);
    const WorkoutSchedule schedule(workout);
    std::vector<double> grades;
    for (const auto& point : route.points)
        grades.push_back(point.grade);
    const double length = route.lengthMeters;
    double x = 0, v = 0;
    for (const auto& segment : schedule.segments) {
        // Skips empty, reversed and NaN spans, which also keeps the ramp below from dividing by
        // zero.
        if (!(segment.start < segment.end))
            continue;
        for (double t = segment.start; t < segment.end;) {
            // Power is set at the start of each chunk and held through it, so a 12 s segment runs
            // as 5, 5 and 2 s.
            const double chunk = std::min(5.0, segment.end - t);
            double power = 0.6 * ftp;
            // Ramps in a straight line: from 0.5 to 1.0 over 10 s at an FTP of 200, the chunks at
            // 0 and 5 s get 100 and 150. Without both targets the 0.6 above stands.
            if (segment.startPowerFTP && segment.endPowerFTP)
                power = (*segment.startPowerFTP + (*segment.endPowerFTP - *segment.startPowerFTP) * (t - segment.start) / (segment.end - segment.start)) * ftp;
            const double wheel = std::isfinite(power) ? 0.97 * std::max(power, 0.0) : 0.0;
            // The tolerance absorbs rounding from adding 0.1 many times, which could otherwise
            // cause one more, vanishingly short step.
            for (double done = 0; done < chunk - 1e-12;) {
                const double dt = std::min(0.1, chunk - done);
                const double grade = grades.size() > 1 ? interpolate(grades, wrapped(x, length, route.loop) / length) : 0.0;
                // The grade is rise over run, so 0.08 means 8 percent, and its arctangent is the
                // slope angle.
                const double theta = std::atan(grade);
                // Power over speed is the driving force; the floor of 0.5 avoids dividing by zero
                // at a standstill. With wheel = 194 and mass = 84 on the flat, the first step is
                // 0.1 * (388 - 4.12) / 85, about 0.45 m/s.
                v += dt * (wheel / std::max(v, 0.5) - 0.005 * mass * g * std::cos(theta) - mass * g * std::sin(theta) - 0.2205 * v * v) / (mass + 1);
                if (corners.lengthMeters > 0 && corners.limits.size() > 1) {
                    const double cap = interpolate(corners.limits, wrapped(x, corners.lengthMeters, corners.loop) / corners.lengthMeters);
                    // The lower bound of 0 means that too little power on a steep climb stops the
                    // bike instead of rolling it backwards.
                    v = std::max(std::min(v, cap), 0.0);
                } else {
                    v = std::min(std::max(v, 0.0), 40.0);
                }
                x += dt * v;
                done += dt;
            }
            t += chunk;
        }
    }
    // x itself is not wrapped, only the lookups are, so this counts every lap and can pass 1 on a
    // course that is not a loop.
    return x / length;
}

std::string DeskCourses::lapsText(double laps)
{
    const QLocale locale = AppLocale::display();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The one-digit form decides: 9.96 reads "10.0", as the rider sees it.
    const QString text = laps < 10 ? plain.toString(laps, 'f', 1) : plain.toString(laps, 'f', 0);
    return "\u2248 " + text.toStdString();
}

// Pairs each usable ride with its course, times those not timed before and then publishes the best
// laps. The timings stay in lapsByRide, so a later call reads only new rides.
void DeskCourses::loadFastestLaps(std::shared_ptr<RideHistoryRepository> history, std::function<void()> done)
{
    if (!history) {
        if (done)
            done();
        return;
    }
    std::vector<RideSummary> summaries;
    try {
        summaries = history->listSummaries();
    } catch (const std::exception&) {
        FailureNote::caught("list ride summaries for laps");
        if (done)
            done();
        return;
    }
    struct Pair {
        std::string rideID;
        Route route;
    };
    std::vector<Pair> pairs;
    for (const auto& summary : summaries) {
        if (summary.isSimulation || summary.banded || !summary.routeID)
            continue;
        if (auto found = route(*summary.routeID))
            pairs.push_back({summary.id, std::move(*found)});
    }
    struct Job {
        std::string rideID;
        std::filesystem::path file;
        Route route;
    };
    std::vector<Job> jobs;
    std::vector<Pair> withoutFile;
    for (const auto& pair : pairs) {
        // An entry without a lap counts as timed as well, so a ride that gave no lap or failed is
        // not read again.
        if (lapsByRide.contains(pair.rideID))
            continue;
        std::optional<std::filesystem::path> file;
        try {
            file = history->dataURL(pair.rideID);
        } catch (const std::exception&) {
            FailureNote::caught("find ride file for laps");
        }
        if (file)
            jobs.push_back({pair.rideID, *file, pair.route});
        else
            withoutFile.push_back(pair);
    }
    // Runs on the main thread, since it writes members and emits. It holds copies of the pairs and
    // a share of the history, so both outlast this call.
    const auto finish = [this, pairs, withoutFile, history, done](std::vector<std::pair<std::string, std::optional<double>>> timed) {
        for (auto& [id, lap] : timed)
            lapsByRide[id] = lap;
        for (const auto& pair : withoutFile) {
            // Another load running at the same time may have timed this ride since the list was
            // made.
            if (lapsByRide.contains(pair.rideID))
                continue;
            std::optional<double> lap;
            try {
                if (auto ride = history->ride(pair.rideID))
                    lap = LapTiming::fastest(ride->records.rows(), pair.route);
            } catch (const std::exception&) {
                FailureNote::caught("time laps of ride");
            }
            lapsByRide[pair.rideID] = lap;
        }
        std::map<std::string, double> best;
        for (const auto& pair : pairs) {
            const auto found = lapsByRide.find(pair.rideID);
            if (found == lapsByRide.end() || !found->second)
                continue;
            // Infinity is only a starting value: the entry is made when a lap exists, so laps of
            // 310 and 305 s leave 305.
            auto [entry, fresh] = best.emplace(pair.route.id, std::numeric_limits<double>::infinity());
            entry->second = std::min(entry->second, *found->second);
        }
        if (best != fastest) {
            fastest = std::move(best);
            touch();
        }
        if (done)
            done();
    };
    // Here finish() and `done` run before this call returns. Without a runner, rides with files
    // stay out of lapsByRide, so they remain open for a later call.
    if (jobs.empty() || !sources.runner) {
        finish({});
        return;
    }
    // Ride files are read and timed off the main thread; only values go there and come back.
    std::weak_ptr<bool> living = alive;
    Scheduler* back = &scheduler;
    // The job carries finish() but must not call it here, because it works on the page. It only
    // fills `timed`, and a file that fails still gets an entry without a lap.
    sources.runner([jobs, living, back, finish]() mutable {
        std::vector<std::pair<std::string, std::optional<double>>> timed;
        for (const auto& job : jobs) {
            std::optional<double> lap;
            try {
                const auto contents = RideRecorder::read(job.file);
                lap = LapTiming::fastest(contents.records, job.route);
            } catch (const std::exception&) {
                FailureNote::caught("time laps of ride file");
            }
            timed.emplace_back(job.rideID, lap);
        }
        // The posted step checks `living` first: if the page has gone, the result is dropped and
        // `done` is not called.
        back->post([living, finish, timed = std::move(timed)]() mutable {
            if (living.lock())
                finish(std::move(timed));
        });
    });
}

} // namespace tarvik
