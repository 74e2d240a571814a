// Fuzz target: the ride file reader, as the launch recovery uses it on a file a crash left
// behind: read, decide whether it holds samples, and summarise what it read.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "foundation/Error.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideSummary.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// One file of this process's own in a scratch folder removed at exit, rewritten for every input.
const std::filesystem::path& scratch()
{
    static const tarvik::fuzz::ScratchFolder folder("fuzz_ride_file");
    static const std::filesystem::path file = folder.path() / "ride";
    return file;
}

// A write that did not reach the file (a full disk fails only at the close) stops the run as the
// harness's own fault, not as a refused header.
void writeAll(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        tarvik::fuzz::fail("scratch file not writable");
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        tarvik::fuzz::fail("scratch file not written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const auto& file = scratch();
    writeAll(file, data, size);
    const bool empty = RideRecorder::holdsNoSamples(file);
    RideFileContents contents;
    try {
        contents = RideRecorder::read(file);
    } catch (const Error&) {
        if (empty && size >= static_cast<std::size_t>(RideRecorder::headerSize) && data[0] == 'V' && data[1] == 'R' && data[2] == 'D' && data[3] == '1' && data[4] >= 1 && data[4] <= RideRecorder::currentVersion &&
            size >= static_cast<std::size_t>(RideRecorder::rowsStart(data[4])))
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
    return 0;
}
