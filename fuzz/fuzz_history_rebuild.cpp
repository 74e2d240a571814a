// Fuzz target: a ride history rebuilt from the ride file beside it, as after the history was
// lost. The input gives the file's version, the text of its facts slot (its checksum made that of
// the text, so the facts themselves are fuzzed) and its rows; the rebuild then holds, for a file
// that reads with a second in it, a row as its facts vouch for: a ride given up is not listed, one
// whose facts do not read or hold what the app never writes waits for review, and no row holds a
// name, an FTP or a course the app would not write.
#include "FuzzInput.h"
#include "RideFileSlots.h"
#include "ScratchFolder.h"
#include "foundation/Error.h"
#include "foundation/StoredDataNotices.h"
#include "ride/recording/RideFileFacts.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& folder()
{
    static const tarvik::fuzz::ScratchFolder scratch("fuzz_history_rebuild");
    return scratch.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    fuzz::FuzzInput input(data, size);
    const int version = input.byte() % 2 == 0 ? 6 : 5;
    const auto factsText = input.take(input.byte());
    const auto rows = input.rest();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder(), ignored))
        fs::remove_all(entry.path(), ignored);
    // The header (start 2023-11-14), the facts in the first slot as sequence 1, the second slot
    // empty, then the rows.
    std::vector<std::uint8_t> bytes {'V', 'R', 'D', '1', std::uint8_t(version), 0, 0, 0};
    const std::uint64_t start = 1'700'000'000'000;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(std::uint8_t(start >> (8 * i)));
    const std::size_t slot = fuzz::slotSize(version);
    std::vector<std::uint8_t> slots(2 * slot, 0);
    const std::size_t length = std::min(factsText.size(), slot - fuzz::slotHead);
    slots[0] = 1;
    for (int i = 0; i < 4; ++i)
        slots[4 + i] = std::uint8_t(length >> (8 * i));
    std::copy(factsText.begin(), factsText.begin() + static_cast<std::ptrdiff_t>(length), slots.begin() + fuzz::slotHead);
    bytes.insert(bytes.end(), slots.begin(), slots.end());
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    const std::string id = "ride-a";
    const auto fixed = fuzz::withSlotChecksums(bytes.data(), bytes.size());
    fuzz::writeAll(folder() / ("ride_" + id + ".dat"), fixed.data(), fixed.size());
    std::optional<SQLiteRideHistory> history;
    try {
        history.emplace(folder() / "velmora_rides.db", folder());
    } catch (const Error&) {
        fuzz::fail("a history could not be rebuilt from its ride files");
    }
    StoredDataNotices::shared().take(); // the rebuild's notice, said once per history
    const auto waiting = history->pendingReviewIDs();
    RideFileContents contents;
    try {
        contents = RideRecorder::read(folder() / ("ride_" + id + ".dat"));
    } catch (const Error&) {
        if (history->summary(id))
            fuzz::fail("a ride file that does not read was listed");
        return 0;
    }
    const auto summary = history->summary(id);
    if (contents.records.empty()) {
        if (summary)
            fuzz::fail("a ride without a second was listed");
        return 0;
    }
    auto facts = contents.facts;
    if (facts && facts->interrupted) {
        if (summary || waiting.contains(id))
            fuzz::fail("a ride given up was listed or waits for review");
        return 0;
    }
    if (!summary)
        fuzz::fail("a ride file that reads was not rebuilt");
    const bool vouched = facts && !facts->leaveOutWhatTheAppWouldNotWrite();
    if (waiting.contains(id) != (!vouched || facts->pendingReview))
        fuzz::fail("a rebuilt ride waits for review where its facts do not say so, or the other way");
    if (summary->name != "Ride" && !RideFileFacts::isPlainName(summary->name))
        fuzz::fail("a rebuilt ride holds a name the app never writes");
    if (summary->routeID && !RideFileFacts::isPlainCourseID(*summary->routeID))
        fuzz::fail("a rebuilt ride holds a course the app never writes");
    if (summary->ftp && (*summary->ftp < RideFileFacts::minFTP || *summary->ftp > RideFileFacts::maxFTP))
        fuzz::fail("a rebuilt ride holds an FTP the app never writes");
    return 0;
}
