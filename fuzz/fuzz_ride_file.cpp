// Fuzz target: the ride file reader, as the launch recovery uses it on a file a crash left
// behind: read, decide whether it holds samples, and summarise what it read. In a file with facts
// slots each slot's checksum is first made that of its text, so the facts themselves are fuzzed
// rather than a CRC-32 no mutation passes; facts then written into the file, as marking a ride
// real or giving it up writes them, read back as written and leave the rows alone.
#include "FuzzInput.h"
#include "RideFileSlots.h"
#include "ScratchFolder.h"
#include "foundation/Error.h"
#include "ride/recording/RideFileFacts.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideSummary.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

using tarvik::fuzz::slotHead;
using tarvik::fuzz::slotSize;

namespace {

// One file of this process's own in a scratch folder removed at exit, rewritten for every input.
const std::filesystem::path& scratch()
{
    static const tarvik::fuzz::ScratchFolder folder("fuzz_ride_file");
    static const std::filesystem::path file = folder.path() / "ride";
    return file;
}

// Writes `facts` into the file read as `before`; the file must then read with the facts as the
// writer keeps them (a long name cut) and with everything else as it was.
void checkFactsWritten(const std::filesystem::path& file, const tarvik::RideFileContents& before, bool empty,
                       const tarvik::RideFileFacts& facts)
{
    using namespace tarvik;
    try {
        if (!RideRecorder::writeFacts(file, facts))
            fuzz::fail("a file with facts slots refused new facts");
    } catch (const Error&) {
        fuzz::fail("facts could not be written into a file that read");
    }
    RideFileContents after;
    try {
        after = RideRecorder::read(file);
    } catch (const Error&) {
        fuzz::fail("a file no longer reads after its facts were written");
    }
    if (after.facts != RideFileFacts::decode(RideFileFacts::encode(facts, slotSize(before.version) - slotHead)))
        fuzz::fail("facts written did not read back");
    if (after.startMilliseconds != before.startMilliseconds || after.records != before.records)
        fuzz::fail("writing facts changed the start or the rows");
    if (RideRecorder::holdsNoSamples(file) != empty)
        fuzz::fail("writing facts changed whether the file holds samples");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    using namespace tarvik::fuzz;
    const auto& file = scratch();
    const std::vector<std::uint8_t> bytes = withSlotChecksums(data, size);
    writeAll(file, bytes.data(), bytes.size());
    const bool empty = RideRecorder::holdsNoSamples(file);
    RideFileContents contents;
    try {
        contents = RideRecorder::read(file);
    } catch (const Error&) {
        if (empty && readableHeader(bytes.data(), bytes.size()))
            fuzz::fail("a readable header was refused");
        return 0;
    }
    if (empty && !contents.records.empty())
        fuzz::fail("a file with records counts as holding none");
    for (const auto& record : contents.records) {
        if (!std::isfinite(record.elapsed) || record.elapsed < 0 || !std::isfinite(record.timestamp.secondsSinceReferenceDate()))
            fuzz::fail("a record with an impossible time was read");
    }
    if (!contents.records.empty()) {
        try {
            (void)RideSummary::fromRecords("fuzz", "Fuzz", contents.records, 250);
        } catch (const Error&) {
            // fallback: a refusal is a right answer to fuzzed input.
        }
    }
    if (holdsSlots(bytes.data(), bytes.size())) {
        // The facts as read written back, then changed as a review or a give-up changes them: two
        // writes, one into each slot.
        RideFileFacts facts = contents.facts.value_or(RideFileFacts {});
        checkFactsWritten(file, contents, empty, facts);
        facts.pendingReview = !facts.pendingReview;
        facts.interrupted = true;
        checkFactsWritten(file, contents, empty, facts);
    }
    return 0;
}
