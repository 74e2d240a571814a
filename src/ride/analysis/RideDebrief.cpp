/*
 * Turns a ride's analysis into at most three coaching claims, in the fixed order heart-rate trend,
 * first fade, drift. make tests one rule after another and appends a claim where it fires,
 * numbered by its place; it returns nothing when none did. The wording goes through the string
 * table, and dates go through a provider shared by the whole process behind a mutex.
 */
#include "ride/analysis/RideDebrief.h"

#include "foundation/Calendar.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace tarvik {

namespace {

std::mutex providerMutex;
std::shared_ptr<const RideDebrief::DateText> currentProvider;

// No samples give no mean rather than zero, so callers can tell missing cadence from 0 rpm.
std::optional<int> roundedMean(double sum, long long count)
{
    if (count == 0)
        return std::nullopt;
    return static_cast<int>(std::round(sum / static_cast<double>(count)));
}

} // namespace

void RideDebrief::setDateTextProvider(DateText provider)
{
    auto next = provider ? std::make_shared<const DateText>(std::move(provider)) : nullptr;
    std::lock_guard lock(providerMutex);
    currentProvider = std::move(next);
}

std::string RideDebrief::dateText(Date date)
{
    std::shared_ptr<const DateText> provider;
    {
        // Only the pointer is copied under the lock. The provider runs after the release, so it
        // may itself set a provider without deadlock, and the copy keeps it alive if another
        // thread replaces it.
        std::lock_guard lock(providerMutex);
        provider = currentProvider;
    }
    if (provider)
        return (*provider)(date);
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto civil = Calendar::systemLocal(2).civil(date);
    if (!civil)
        return {};
    return std::to_string(civil->day) + " " + months[civil->month - 1];
}

std::optional<RideDebrief> RideDebrief::make(const CompletedRide& ride, const RideAnalysis& analysis,
                                             const std::optional<RideRepeats>& repeats)
{
    RideDebrief out;
    const auto append = [&](std::string lead, std::string linked, std::string trail, Claim::Evidence evidence) {
        out.claims.push_back({static_cast<int>(out.claims.size()) + 1, std::move(lead), std::move(linked), std::move(trail),
                              std::move(evidence)});
    };

    // The first repeat is compared with the last, so they must come oldest first: 152 and later
    // 146 bpm reads 6 bpm lower. Equal rates make no claim.
    if (repeats && repeats->repeats.size() >= 2 && repeats->repeats.front().heartRateBPM != repeats->repeats.back().heartRateBPM) {
        const long long first = repeats->repeats.front().heartRateBPM;
        const long long last = repeats->repeats.back().heartRateBPM;
        const std::string date = dateText(repeats->repeats.front().date);
        const std::string lead = localizedText("Same %lld W reps at %lld bpm, ", static_cast<long long>(repeats->targetWatts), last);
        const std::string linked = first - last >= 1 ? localizedText("%lld bpm lower than on %@", first - last, date)
                                                     : localizedText("%lld bpm higher than on %@", last - first, date);
        append(lead, linked, localizedText("."), *repeats);
    }

    const auto& records = ride.records;
    for (const auto& step : analysis.steps) {
        if (step.kind != RideStep::Kind::work || !step.fadeFraction)
            continue;
        // The bounds are clamped to the records, but the quarter mark below uses the step's own
        // bounds, so a ride cut short has fewer late samples instead of a shifted quarter. A step
        // from 600 to 660 s has its mark at 645.
        const int start = std::max(step.start, 0);
        const int end = std::min<int>(step.end, static_cast<int>(records.size()));
        const int q = step.start + 3 * (step.end - step.start) / 4;
        double watts = 0;
        long long wattCount = 0;
        double late = 0;
        long long lateCount = 0;
        double early = 0;
        long long earlyCount = 0;
        for (int i = start; i < end; ++i) {
            const auto& s = records[static_cast<std::size_t>(i)].sample;
            const bool cadence = s.cadenceRPM && std::isfinite(*s.cadenceRPM);
            if (i >= q) {
                if (s.powerWatts) {
                    watts += *s.powerWatts;
                    ++wattCount;
                }
                if (cadence) {
                    late += *s.cadenceRPM;
                    ++lateCount;
                }
            } else if (cadence) {
                early += *s.cadenceRPM;
                ++earlyCount;
            }
        }
        const int lateWatts = roundedMean(watts, wattCount).value_or(0);
        const auto lateCadence = roundedMean(late, lateCount);
        const auto earlyCadence = roundedMean(early, earlyCount);
        const std::string label = localizedText("Rep %lld", static_cast<long long>(step.number.value_or(0)));
        // Both means are already whole numbers here: 91 against 88 rpm is the fall of 3 that
        // selects the cadence wording, 91 against 89 is not.
        if (lateCadence && earlyCadence && *earlyCadence - *lateCadence >= 3) {
            append(localizedText(" %@ faded when ", label), localizedText("cadence fell to %lld rpm", static_cast<long long>(*lateCadence)),
                   localizedText("; keep %lld rpm there and ERG asks less of each pedal stroke.", static_cast<long long>(*earlyCadence)),
                   Fade {step, lateWatts, lateCadence});
        } else {
            const auto percent = static_cast<long long>(std::round(*step.fadeFraction * 100));
            append(" ", localizedText("%@ faded to %lld%% at the end", label, percent),
                   localizedText("; start it a little easier and hold it."), Fade {step, lateWatts, lateCadence});
        }
        // Later faded steps are left out, even if they faded more.
        break;
    }

    if (analysis.decoupling && std::isfinite(*analysis.decoupling) && *analysis.decoupling >= 5) {
        append(" ", localizedText("Heart rate drifted %@%% against power", RideStat::decimal(*analysis.decoupling, 1)),
               localizedText("; drink earlier and keep the room cool."), *analysis.decoupling);
    }

    if (out.claims.empty())
        return std::nullopt;
    // Fade and drift leads start with a space to follow the claim before them; the claim that ends
    // up first must lose it.
    if (!out.claims.front().lead.empty() && out.claims.front().lead.front() == ' ')
        out.claims.front().lead.erase(0, 1);
    // The basis needs only the repeats and some claim, so it appears even when the trend itself
    // made none.
    if (repeats)
        out.basis = localizedText("From %lld repeats of this workout", static_cast<long long>(repeats->repeats.size()));
    return out;
}

} // namespace tarvik
