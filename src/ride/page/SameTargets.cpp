/*
 * Decides whether two workouts set the same power targets and remembers the answers. check() looks
 * in the map first and on a miss expands both workouts into watts per second through
 * perSecondWatts(), which sameTargets() compares. The map is touched only under the mutex.
 */
#include "ride/page/SameTargets.h"

#include "training/PowerTarget.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvik {

// Mixes the fields in order, so swapping local and server normally changes the hash. It has to
// cover no field that Key's equality ignores.
std::size_t SameTargets::KeyHash::operator()(const Key& key) const noexcept
{
    std::size_t h = std::hash<Workout> {}(key.local);
    h ^= std::hash<Workout> {}(key.server) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int> {}(key.ftp) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

SameTargets& SameTargets::shared()
{
    static SameTargets instance;
    return instance;
}

bool SameTargets::check(const Workout& local, const Workout& server, int ftp)
{
    Key key {local, server, ftp};
    {
        std::lock_guard guard(lock);
        if (auto found = answers.find(key); found != answers.end())
            return found->second;
    }
    // Two threads that miss on the same key may both compute it; the later one simply overwrites
    // the entry.
    const bool answer = sameTargets(local, server, ftp);
    std::lock_guard guard(lock);
    // With 512 answers held, the next one empties the map and is then stored alone.
    if (answers.size() > 511)
        answers.clear();
    answers[std::move(key)] = answer;
    return answer;
}

std::size_t SameTargets::count() const
{
    std::lock_guard guard(lock);
    return answers.size();
}

std::vector<std::optional<int>> SameTargets::perSecondWatts(const Workout& workout, int ftp)
{
    const WorkoutSchedule schedule(workout);
    const double rounded = std::round(schedule.total);
    // Written as a negation so that NaN is turned away too, before the cast to an integer.
    if (!(rounded > 0) || rounded > 1.0e7)
        return {};
    const auto length = static_cast<std::size_t>(rounded);
    std::vector<std::optional<int>> out(length);
    std::size_t at = 0;
    const auto& segments = schedule.segments;
    for (std::size_t i = 0; i < length; ++i) {
        // Samples the middle of each second, so a segment ending at 10 covers second 9 (9.5) but
        // not second 10 (10.5).
        const double t = static_cast<double>(i) + 0.5;
        // The index only moves forward, which relies on segments being in time order.
        while (at < segments.size() && !(segments[at].end > t))
            ++at;
        if (at >= segments.size())
            break;
        const ScheduleSegment& s = segments[at];
        if (s.start > t || !s.startPowerFTP || !s.endPowerFTP)
            continue;
        const double u = s.end > s.start ? std::clamp((t - s.start) / (s.end - s.start), 0.0, 1.0) : 0.0;
        // On a ramp from 0.5 to 1.0 over 10 s, second 0 has u = 0.05 and a fraction of 0.525.
        const double fraction = *s.startPowerFTP + (*s.endPowerFTP - *s.startPowerFTP) * u;
        out[i] = PowerTarget::watts(fraction, ftp);
    }
    return out;
}

bool SameTargets::sameTargets(const Workout& local, const Workout& server, int ftp)
{
    const auto a = perSecondWatts(local, ftp);
    const auto b = perSecondWatts(server, ftp);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value())
            return false;
        // 200 and 201 match, 200 and 202 do not, so matches do not chain from one workout to the
        // next.
        if (a[i] && std::abs(*a[i] - *b[i]) > 1)
            return false;
    }
    return true;
}

} // namespace tarvik
