/*
 * Builds the nearby riders list from the relay's riders and the maps keyed by their ids. rows()
 * makes a row per rider with a finite distance, sorts by closeness to choose who stays, then adds
 * the local rider and sorts again by position on the course. The two orders differ on purpose: the
 * first decides who is shown, the second where.
 */
#include "world_session/NearbyRiders.h"

#include "ride/engine/CourseGap.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// A null map counts as one without entries, so a caller may leave out any map in Inputs.
template<class M>
auto lookup(const M* map, uint32_t id) -> std::optional<typename M::mapped_type>
{
    if (!map)
        return std::nullopt;
    const auto found = map->find(id);
    if (found == map->end())
        return std::nullopt;
    return found->second;
}

std::string trimmed(const std::string& text)
{
    const char* space = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(space);
    std::string out = text.substr(first, last - first + 1);
    // Unicode line and paragraph separators and no-break spaces at either end count as white space too.
    for (const std::string_view mark : {"\u2028", "\u2029", "\u00A0", "\u3000"}) {
        while (out.size() >= mark.size() && std::string_view(out).substr(0, mark.size()) == mark)
            out.erase(0, mark.size());
        while (out.size() >= mark.size() && std::string_view(out).substr(out.size() - mark.size()) == mark)
            out.erase(out.size() - mark.size());
    }
    // Taking marks off can leave nothing but plain blanks, as with a space between two no-break
    // spaces, so emptiness is tested again.
    if (out.find_first_not_of(space) == std::string::npos)
        return {};
    return out;
}

} // namespace

double NearbyRiders::gap(double remote, double local, std::optional<double> loopLength)
{
    return courseGap(remote, local, loopLength);
}

std::optional<double> NearbyRiders::ownEffort(const std::optional<TrainerSample>& sample, bool paused, double weightKG)
{
    // Tested before the sample, so a paused rider shows 0 even without a trainer reading.
    if (paused)
        return 0.0;
    if (!sample || !sample->powerWatts)
        return std::nullopt;
    // The finite test must come first, because clamping a value that is not a number leaves it as
    // it is. 300 W at 20 kg counts as 300 / 35.
    const double weight = std::isfinite(weightKG) ? std::clamp(weightKG, 35.0, 250.0) : 75.0;
    return *sample->powerWatts / weight;
}

std::vector<NearbyRiderRow> NearbyRiders::rows(const Inputs& in)
{
    std::vector<NearbyRiderRow> rows;
    if (!in.riders)
        return rows;
    for (const WorldRemoteRider& rider : *in.riders) {
        // A distance that is not a number would give a gap that has no place in the ordering the
        // sorts rely on.
        if (!std::isfinite(rider.distanceMeters))
            continue;
        NearbyRiderRow row;
        row.riderID = rider.id;
        const std::string name = trimmed(lookup(in.names, rider.id).value_or(""));
        row.name = name.empty()
                       ? localizedTextWithComment("Rider", "Placeholder name for a nearby rider without a name")
                       : name;
        row.country = lookup(in.countries, rider.id);
        row.gap = gap(rider.distanceMeters, in.localDistance, in.loopLength);
        // A pause overrides whatever effort was last reported for the rider.
        row.wattsPerKG = rider.paused ? std::optional<double>(0.0) : lookup(in.efforts, rider.id);
        row.userID = lookup(in.userIDs, rider.id);
        row.rookie = in.rookies && in.rookies->count(rider.id);
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const NearbyRiderRow& a, const NearbyRiderRow& b) {
        const double ga = std::fabs(a.gap), gb = std::fabs(b.gap);
        if (ga != gb)
            return ga < gb;
        // Compared as text, so "remote-12" comes before "remote-7". This keeps riders at equal
        // gaps from swapping places when the input order changes.
        return a.id() < b.id();
    });
    if (rows.size() > shown) {
        std::optional<NearbyRiderRow> pinned;
        if (in.pinned) {
            // Starts after the shown rows, since a pinned rider among them already has a place.
            for (std::size_t i = shown; i < rows.size(); ++i) {
                if (rows[i].riderID == in.pinned) {
                    pinned = rows[i];
                    break;
                }
            }
        }
        // The pinned row was copied above because this cut destroys it.
        rows.resize(shown);
        if (pinned)
            rows[shown - 1] = std::move(*pinned);
    }
    if (rows.empty())
        return rows;
    // Its gap stays 0 and its id empty, which makes it the "local" row and places it between those
    // ahead and those behind.
    NearbyRiderRow own;
    own.name = localizedTextWithComment("You", "The local rider in the nearby riders list");
    own.country = in.ownCountry;
    own.wattsPerKG = in.ownEffort;
    own.rookie = in.ownRookie;
    rows.push_back(std::move(own));
    std::stable_sort(rows.begin(), rows.end(), [](const NearbyRiderRow& a, const NearbyRiderRow& b) {
        if (a.gap != b.gap)
            return a.gap > b.gap;
        return a.id() < b.id();
    });
    return rows;
}

} // namespace tarvik
