/*
 * Chooses the live source of highest rank each time a value is offered. offer() first updates the
 * source's run, then gathers who is live and who may compete, and keeps the winner in active;
 * drop() ends a run early.
 */
#include "devices/SourceArbiter.h"

#include <span>
#include <vector>

namespace tarvik {

namespace {

int rank(SensorField field, SensorSource source)
{
    switch (source) {
    case SensorSource::trainer: return 0;
    case SensorSource::powerMeter: return field == SensorField::cadence ? 1 : 2;
    case SensorSource::sensor: return 2;
    }
    return 0;
}

// The first source of the highest rank.
std::optional<SensorSource> best(SensorField field, std::span<const SensorSource> sources)
{
    std::optional<SensorSource> found;
    for (SensorSource source : sources) {
        // A tie keeps the earlier source. Power meter and sensor both rank 2 for power, and the
        // map's order puts the meter first.
        if (!found || rank(field, source) > rank(field, *found))
            found = source;
    }
    return found;
}

} // namespace

bool SourceArbiter::offer(SensorSource source, Date at, bool vetted)
{
    auto run = runs.find(source);
    if (run != runs.end() && at.secondsSince(run->second.last) < runGapSeconds) {
        run->second.last = at;
    } else {
        // A known source after a gap of 3 s or more has to prove itself again; a new one does not.
        if (run != runs.end())
            returning.insert(source);
        runs.insert_or_assign(source, Run {at, at});
    }
    if (vetted)
        returning.erase(source);

    std::vector<SensorSource> live;
    std::vector<SensorSource> candidates;
    for (const auto& [candidate, candidateRun] : runs) {
        if (!(at.secondsSince(candidateRun.last) < runGapSeconds))
            continue;
        live.push_back(candidate);
        // The active source is exempt from the hold-off.
        if (candidate == active || !returning.contains(candidate) || at.secondsSince(candidateRun.since) >= holdOffSeconds)
            candidates.push_back(candidate);
    }
    std::optional<SensorSource> chosen = best(field, candidates);
    // With everyone held off, a returning source is better than none.
    if (!chosen)
        chosen = best(field, live);
    active = chosen;
    if (!chosen)
        return false;
    returning.erase(*chosen);
    return *chosen == source;
}

void SourceArbiter::drop(SensorSource source)
{
    if (runs.erase(source) == 0)
        return;
    returning.insert(source);
    if (active == source)
        active.reset();
}

} // namespace tarvik
