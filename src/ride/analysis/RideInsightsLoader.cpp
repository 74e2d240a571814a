/*
 * Picks the earlier rides that matter to one ride, keeps a digest of each in a shared cache, and
 * builds the insights from what the cache holds. The order is select, then digest and store for
 * each id in needed, then assemble. Cache keys include the FTP, so select, digest and assemble
 * must all work with the same one. Under another FTP the lookups miss, and assemble passes over a
 * ride without a digest instead of failing.
 */
#include "ride/analysis/RideInsightsLoader.h"

#include "ride/analysis/RideSeries.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace tarvik {

namespace {

// Guards the map returned by cache(); cached, store and cachedCount each hold it for their whole
// access.
std::mutex cacheMutex;

// The reference is only to be used with cacheMutex held. Being a local static, the map is built at
// the first call.
std::map<std::string, RideInsightsLoader::Digest>& cache()
{
    static std::map<std::string, RideInsightsLoader::Digest> digests;
    return digests;
}

// Ids decide when both rides have one, so a renamed workout still matches and two workouts sharing
// a name do not. If either id is absent, the names are compared.
bool sameWorkout(const RideSummary& ride, const RideSummary& other)
{
    if (ride.workoutID && other.workoutID)
        return *ride.workoutID == *other.workoutID;
    return ride.name == other.name;
}

} // namespace

// Ride "a" at 250 W gives "a@250". No FTP and an FTP of 0 share the key "a@0".
std::string RideInsightsLoader::digestKey(const std::string& id, std::optional<int> ftp)
{
    return id + "@" + std::to_string(ftp.value_or(0));
}

RideInsightsLoader::Digest RideInsightsLoader::digest(const std::vector<RideRecord>& records, std::optional<int> ftp)
{
    // The analysis holds the records' power curve already.
    RideAnalysis analysis(records, ftp, std::nullopt);
    // Must come before the move below, which empties the curve out of the analysis.
    auto work = RideRepeats::workHeartRate(analysis);
    return {std::move(analysis.powerCurve), work};
}

std::optional<RideInsightsLoader::Digest> RideInsightsLoader::cached(const std::string& key)
{
    std::lock_guard lock(cacheMutex);
    const auto found = cache().find(key);
    if (found == cache().end())
        return std::nullopt;
    // Returns a copy made under the lock, so the caller can go on using it while another thread
    // stores to the same key.
    return found->second;
}

void RideInsightsLoader::store(const std::string& key, Digest digest)
{
    std::lock_guard lock(cacheMutex);
    cache()[key] = std::move(digest);
}

std::size_t RideInsightsLoader::cachedCount()
{
    std::lock_guard lock(cacheMutex);
    return cache().size();
}

RideInsightsLoader::Selection RideInsightsLoader::select(const RideSummary& ride, std::optional<int> ftp,
                                                         const std::vector<RideSummary>& summaries)
{
    Selection s;
    // A ride that started exactly 90 days before this one still counts as recent, since only
    // earlier starts are refused.
    const Date recentStart = ride.startTime.addingSeconds(-recentSeconds);
    for (const auto& summary : summaries) {
        if (summary.isSimulation || summary.id == ride.id)
            continue;
        s.others.push_back(summary);
        if (!(summary.startTime < ride.startTime))
            continue;
        s.earlier.push_back(summary);
        if (!(summary.startTime < recentStart))
            s.recent.push_back(summary);
        if (sameWorkout(ride, summary))
            s.sameWorkout.push_back(summary);
    }
    // A ride can be both recent and of the same workout. The set lists it once, in its place among
    // the recent rides, which come first.
    std::set<std::string> seen;
    for (const auto* list : {&s.recent, &s.sameWorkout})
        for (const auto& summary : *list)
            if (seen.insert(summary.id).second && !cached(digestKey(summary.id, ftp)))
                s.needed.push_back(summary.id);
    return s;
}

std::optional<RideRepeats> RideInsightsLoader::repeats(const RideSummary& summary, const RideAnalysis& analysis,
                                                       const std::vector<RideSummary>& earlier)
{
    const auto own = RideRepeats::workHeartRate(analysis);
    if (!own)
        return std::nullopt;
    // The history may come in any order, while the trimming below relies on oldest first.
    std::vector<RideSummary> sorted = earlier;
    std::stable_sort(sorted.begin(), sorted.end(), [](const RideSummary& a, const RideSummary& b) { return a.startTime < b.startTime; });
    RideRepeats out;
    out.targetWatts = own->target;
    for (const auto& other : sorted) {
        const auto digest = cached(digestKey(other.id, analysis.ftp));
        if (digest && digest->work && digest->work->repeats(*own))
            out.repeats.push_back({other.id, other.startTime, digest->work->bpm});
    }
    // This ride goes last without sorting, because select only passes rides that started before
    // it.
    out.repeats.push_back({summary.id, summary.startTime, own->bpm});
    if (out.repeats.size() < 2)
        return std::nullopt;
    // With six earlier repeats the list has seven entries; the first three go, leaving the three
    // latest and this ride.
    if (out.repeats.size() > 4)
        out.repeats.erase(out.repeats.begin(), out.repeats.end() - 4);
    return out;
}

RideInsights RideInsightsLoader::assemble(const CompletedRide& ride, const RideAnalysis& analysis, const Selection& selection,
                                          const Calendar& calendar)
{
    RideInsights insights;
    // Worked out first, as the FTP suggestion and the debrief both take it as input.
    insights.repeats = repeats(ride.summary, analysis, selection.sameWorkout);

    std::vector<RideSummary> history = selection.others;
    // select left this ride out of others, so it is added back exactly once for the fitness
    // figures.
    history.push_back(ride.summary);
    insights.fitness = RideFitness::make(history, ride.summary, calendar);

    std::vector<std::vector<RideCurvePoint>> curves;
    for (const auto& summary : selection.recent)
        if (const auto digest = cached(digestKey(summary.id, analysis.ftp)); digest && !digest->curve.empty())
            curves.push_back(digest->curve);
    const auto own = RideSeries::powerCurve(ride.records);
    if (!curves.empty() && !own.empty())
        insights.curve = RidePowerCurveComparison {own, RidePowerCurveComparison::envelope(curves)};

    // The whole ride's decoupling is preferred; without it, the mean over the work steps that have
    // their own stands in.
    std::optional<double> decoupling = analysis.decoupling;
    if (!decoupling) {
        std::vector<double> values;
        for (const auto& step : analysis.steps)
            if (step.kind == RideStep::Kind::work && step.decoupling)
                values.push_back(*step.decoupling);
        decoupling = RideAnalysis::mean(values);
    }
    insights.ftp = RideFTPSuggestion::make(analysis.ftp, insights.repeats, decoupling);
    insights.debrief = RideDebrief::make(ride, analysis, insights.repeats);
    return insights;
}

} // namespace tarvik
