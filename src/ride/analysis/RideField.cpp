/*
 * Turns the single numbers of a finished ride into display text, driven by one constexpr table. A
 * row's index equals its enumerator, which is checked at compile time, so looking up a field is a
 * plain array access. RideFields::reading picks the source of a number, the ride's summary or the
 * computed analysis, and returns nothing when it is missing; value then joins number and unit.
 * Titles and explanations go through StringTable on the way out, while the field keys are returned
 * and parsed unchanged.
 */
#include "ride/analysis/RideField.h"

#include "foundation/EnumTable.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

namespace {

// The views point at string literals, so they, and the key that toString hands out, stay valid for
// the whole run of the program.
struct Entry {
    RideField field;
    std::string_view key;
    std::string_view title;
    std::string_view shortTitle; // empty: the title
    RideFieldGroup group;
    std::string_view explanation;
};

using G = RideFieldGroup;
using F = RideField;

// Row order is both the index used by entry and the order in which allCases and fields list the
// fields. A new field needs its enumerator, a row at the same position, and the 21 raised here and
// in allCases.
constexpr std::array<Entry, 21> catalogue {{
    {F::duration, "duration", "Time", "", G::load, "Moving time, start to finish."},
    {F::distance, "distance", "Distance", "", G::cadenceSpeed, "Virtual distance on the course."},
    {F::climbing, "climbing", "Climbing", "", G::cadenceSpeed, "Metres climbed on the course."},
    {F::averagePower, "averagePower", "Avg. power", "", G::power, "Every second of pedalling, averaged."},
    {F::normalizedPower, "normalizedPower", "Norm. power", "", G::power,
     "Average power with the surges weighted: closer to what the ride cost you."},
    {F::maxPower, "maxPower", "Max power", "", G::power, "Your highest single second."},
    {F::wattsPerKilo, "wattsPerKilo", "W/kg", "", G::power, "Average power per kilo. Add your weight in Profile to see it."},
    {F::variabilityIndex, "variabilityIndex", "Variability index", "VI", G::power, "Normalized over average power. Near 1.0 means steady."},
    {F::onTarget, "onTarget", "On target", "", G::power, "Interval power as a share of what the plan asked for."},
    {F::timeAboveFTP, "timeAboveFTP", "Above FTP", "", G::power, "Time riding harder than your FTP."},
    {F::averageHeartRate, "averageHeartRate", "Avg. heart rate", "Avg. HR", G::heartRate, "Your heart rate across the whole ride."},
    {F::maxHeartRate, "maxHeartRate", "Max heart rate", "Max HR", G::heartRate, "Your highest heart rate in the ride."},
    {F::decoupling, "decoupling", "Decoupling", "Pw:HR", G::heartRate,
     "How far heart rate drifted against power, first half to second. Under 5% is steady."},
    {F::efficiencyFactor, "efficiencyFactor", "Efficiency factor", "EF", G::heartRate,
     "Normalized power per heartbeat. Rising over months means fitter."},
    {F::averageCadence, "averageCadence", "Avg. cadence", "", G::cadenceSpeed, "Pedal turns per minute while pedalling, averaged."},
    {F::maxCadence, "maxCadence", "Max cadence", "", G::cadenceSpeed, "Your highest cadence."},
    {F::coasting, "coasting", "Coasting", "", G::cadenceSpeed, "Time with the pedals still."},
    {F::averageSpeed, "averageSpeed", "Avg. speed", "", G::cadenceSpeed, "Virtual speed on the course."},
    {F::trainingStress, "trainingStress", "Training stress", "Load", G::load, "Load from intensity and time. An hour at FTP is 100."},
    {F::intensity, "intensity", "Intensity", "", G::load, "Normalized power as a share of your FTP."},
    {F::energy, "energy", "Energy", "", G::load, "Work done. Roughly the calories you burned."},
}};

// Indexes without a range check, so the field must be a declared enumerator; parse is the way to
// get one from stored text.
const Entry& entry(RideField field) { return catalogue[static_cast<std::size_t>(field)]; }

// Every entry sits at its enumerator's index.
constexpr bool catalogueInOrder()
{
    // Swapping the rows of distance and climbing, for example, would put enumerator 2 at index 1
    // and stop the build. A row left out at the end is caught too: it would be zero-filled, and
    // its field would read as duration, which belongs at index 0.
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (static_cast<std::size_t>(catalogue[i].field) != i)
            return false;
    return true;
}
static_assert(catalogueInOrder());

// Plain digits without grouping or display symbols: 12345 stays "12345" even when decimals are
// shown with a comma.
std::string whole(long long value) { return std::to_string(value); }

RideFieldReading reading(std::string number, std::optional<std::string> unit = std::nullopt)
{
    return {std::move(number), std::move(unit)};
}

// An absent value gives no reading at all, not a zero, so callers can tell "not measured" from 0.
// The unit must not be null, as a std::string is built from it.
std::optional<RideFieldReading> wholeReading(const std::optional<int>& value, const char* unit)
{
    if (!value)
        return std::nullopt;
    return reading(whole(*value), unit);
}

// Decimals are formatted by RideStat::decimal and so follow the display symbols, unlike whole
// numbers: 1.04 can appear as "1,04". Ratios such as the variability index pass no unit.
std::optional<RideFieldReading> decimalReading(const std::optional<double>& value, int places, std::optional<std::string> unit)
{
    if (!value)
        return std::nullopt;
    return reading(RideStat::decimal(*value, places), std::move(unit));
}

} // namespace

const std::array<RideField, 21>& RideFields::allCases()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::array<RideField, 21> all = [] {
        std::array<RideField, 21> out {};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = catalogue[i].field;
        return out;
    }();
    return all;
}

std::string RideFields::title(RideField field) { return StringTable::lookup(entry(field).title); }

std::string RideFields::shortTitle(RideField field)
{
    const auto& e = entry(field);
    // An empty short title falls back to the full one before the lookup, so the string table is
    // asked for "Energy" and not for an empty key.
    return StringTable::lookup(e.shortTitle.empty() ? e.title : e.shortTitle);
}

std::string RideFields::explanation(RideField field) { return StringTable::lookup(entry(field).explanation); }

RideFieldGroup RideFields::group(RideField field) { return entry(field).group; }

std::string RideFields::title(RideFieldGroup group)
{
    switch (group) {
    case G::power: return StringTable::lookup("Power");
    case G::heartRate: return StringTable::lookup("Heart rate");
    case G::cadenceSpeed: return StringTable::lookup("Cadence & speed");
    case G::load: return StringTable::lookup("Load");
    }
    // Reached only by a value outside the four enumerators; without a default case the compiler
    // can warn when a new group is not handled above.
    return {};
}

std::vector<RideField> RideFields::fields(RideFieldGroup group)
{
    std::vector<RideField> out;
    // Scans the whole table because a group's rows need not be adjacent: load takes index 0
    // (duration) and then 18 to 20.
    for (const auto& e : catalogue)
        if (e.group == group)
            out.push_back(e.field);
    return out;
}

std::optional<RideFieldReading> RideFields::reading(RideField field, const CompletedRide& ride, const RideAnalysis& a)
{
    const RideSummary& s = ride.summary;
    switch (field) {
    // The tarvik:: prefix is needed: inside this member function the plain name finds
    // RideFields::reading and hides the helper. The duration has no absent case, so a zero gives
    // "0:00".
    case F::duration: return tarvik::reading(rideClockTime(s.duration));
    case F::distance:
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // distances; isfinite then refuses infinity. A tiny distance such as 0.04 passes and shows
        // as "0.0".
        if (!(s.distanceKM > 0) || !std::isfinite(s.distanceKM))
            return std::nullopt;
        return tarvik::reading(RideStat::decimal(s.distanceKM, 1), "km");
    case F::climbing: return wholeReading(a.ascentMeters, "m");
    // The analysed average wins; the summary's figure is used only when the analysis has none.
    case F::averagePower: return wholeReading(a.averagePowerWatts ? a.averagePowerWatts : s.averagePowerWatts, "W");
    case F::normalizedPower: return wholeReading(a.normalizedPowerWatts, "W");
    case F::maxPower: return wholeReading(s.maxPowerWatts, "W");
    case F::wattsPerKilo: return decimalReading(a.wattsPerKilo, 2, "W/kg");
    case F::variabilityIndex: return decimalReading(a.variabilityIndex, 2, std::nullopt);
    case F::onTarget: {
        const auto share = a.planShare();
        if (!share || !std::isfinite(*share))
            return std::nullopt;
        // Rounds to the nearest whole percent, halves away from zero: a share of 0.995 becomes
        // 99.5 and shows as 100%.
        return tarvik::reading(whole(static_cast<long long>(std::round(*share * 100))), "%");
    }
    case F::timeAboveFTP:
        if (!a.secondsAboveFTP)
            return std::nullopt;
        return tarvik::reading(rideClockTime(*a.secondsAboveFTP));
    case F::averageHeartRate: return wholeReading(s.averageHeartRateBPM, "bpm");
    case F::maxHeartRate: return wholeReading(a.maxHeartRateBPM, "bpm");
    case F::decoupling: return decimalReading(a.decoupling, 1, "%");
    case F::efficiencyFactor: return decimalReading(a.efficiencyFactor, 2, std::nullopt);
    case F::averageCadence: return wholeReading(a.averageCadenceRPM, "rpm");
    case F::maxCadence: return wholeReading(a.maxCadenceRPM, "rpm");
    case F::coasting:
        // Less than a second counts as no coasting, so the field is absent where duration would
        // show "0:00".
        if (!a.coastingSeconds || *a.coastingSeconds < 1)
            return std::nullopt;
        return tarvik::reading(rideClockTime(*a.coastingSeconds));
    case F::averageSpeed: return decimalReading(a.averageSpeedKPH, 1, "km/h");
    case F::trainingStress: {
        if (!s.tss)
            return std::nullopt;
        // Converting a double that does not fit into long long is undefined, so the value is first
        // limited to ±1e15, and an infinite or NaN stress becomes 0. An ordinary 72.5 rounds to
        // 73.
        const double r = std::isfinite(*s.tss) ? std::round(std::clamp(*s.tss, -1e15, 1e15)) : 0.0;
        return tarvik::reading(whole(static_cast<long long>(r)), "TSS");
    }
    case F::intensity: return decimalReading(a.intensity, 2, std::nullopt);
    case F::energy: return wholeReading(a.energyKilojoules, "kJ");
    }
    return std::nullopt;
}

std::optional<std::string> RideFields::value(RideField field, const CompletedRide& ride, const RideAnalysis& analysis)
{
    const auto r = reading(field, ride, analysis);
    if (!r)
        return std::nullopt;
    if (!r->unit)
        return r->number;
    // The percent sign follows the number directly, as in "87%"; other units get a space, as in
    // "212 W".
    if (*r->unit == "%")
        return r->number + "%";
    return r->number + " " + *r->unit;
}

std::string_view toString(RideField field) { return entry(field).key; }

bool parse(std::string_view raw, RideField* out)
{
    // The match is exact and case-sensitive. On failure the output is left untouched, so check the
    // result before using it.
    for (const auto& e : catalogue)
        if (e.key == raw) {
            *out = e.field;
            return true;
        }
    return false;
}

namespace {

// Raw keys of the groups, kept apart from the titles shown to the rider: "cadenceSpeed" here,
// "Cadence & speed" there.
constexpr EnumTable<RideFieldGroup, 4> rawValues {{{
    {G::power, "power"},
    {G::heartRate, "heartRate"},
    {G::cadenceSpeed, "cadenceSpeed"},
    {G::load, "load"},
}}};

} // namespace

std::string_view toString(RideFieldGroup group)
{
    return rawValues.toString(group);
}

} // namespace tarvik
