/*
 * Supplies a card's list of rides and two of its texts. The list is read from the store on each
 * call and returned by value, so a caller can cut it short without touching the history.
 */
#include "integrations/uploads/DeskRideUploads.h"

#include "foundation/StringTable.h"
#include "ride/recording/RideHistoryRepository.h"

#include <algorithm>

namespace tarvik {

std::vector<RideSummary> DeskRideUploads::rides(const std::shared_ptr<RideHistoryRepository>& history)
{
    if (!history)
        return {};
    std::vector<RideSummary> all;
    try {
        all = history->listSummaries();
    } catch (const std::exception&) {
        // reported: the card shows no rides; the history page tells of the store.
        return {};
    }
    std::erase_if(all, [](const RideSummary& ride) { return ride.isSimulation; });
    // The comparison is strictly greater: rides with equal starts must count as ties, or the sort
    // would have no valid ordering to work with.
    std::stable_sort(all.begin(), all.end(), [](const RideSummary& a, const RideSummary& b) { return a.startTime > b.startTime; });
    return all;
}

std::string DeskRideUploads::more(long long hidden)
{
    // `%lld` matches the `long long` parameter; the two have to change together.
    return localizedText("Show older rides (%lld more)", hidden);
}

std::string DeskRideUploads::note(bool autoUpload)
{
    return autoUpload ? localizedText("Anything that failed or was skipped can be sent from here.")
                      : localizedText("Automatic uploads are off. Send the rides you want from here.");
}

} // namespace tarvik
