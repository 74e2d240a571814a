// Fuzz target: the ride file reader, as the launch recovery uses it on a file a crash left
// behind: read, decide whether it holds samples, and summarise what it read. In a file with facts
// slots each slot's checksum is first made that of its text, so the facts themselves are fuzzed
// rather than a CRC-32 no mutation passes; facts then written into the file, as marking a ride
// real or giving it up writes them, read back as written and leave the rows alone.
#include "FuzzInput.h"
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

namespace {

// A slot begins with its sequence, the length of its JSON and the JSON's CRC-32, each 32-bit
// little-endian.
constexpr std::size_t slotHead = 12;

// The bytes of each facts slot in a file of the version `version`.
std::size_t slotSize(int version)
{
    return static_cast<std::size_t>(tarvik::RideRecorder::factsSlotSize(version));
}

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

bool readableHeader(const std::uint8_t* data, std::size_t size)
{
    return size >= static_cast<std::size_t>(tarvik::RideRecorder::headerSize) && std::memcmp(data, "VRD1", 4) == 0 &&
           tarvik::RideRecorder::rowSize(data[4]) != 0 &&
           size >= static_cast<std::size_t>(tarvik::RideRecorder::rowsStart(data[4]));
}

// The file's version keeps facts slots (and the file holds them whole).
bool holdsSlots(const std::uint8_t* data, std::size_t size)
{
    return readableHeader(data, size) && tarvik::RideRecorder::rowsStart(data[4]) > tarvik::RideRecorder::headerSize;
}

// The CRC-32 of zlib and PNG, reflected, polynomial 0xEDB88320.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::uint32_t little(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The input with each slot's checksum set to the CRC-32 of the text its length names; a slot
// whose length runs past it is left as it is.
std::vector<std::uint8_t> withSlotChecksums(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (!holdsSlots(data, size))
        return bytes;
    const std::size_t slotBytes = slotSize(data[4]);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        std::uint8_t* at = bytes.data() + tarvik::RideRecorder::headerSize + slot * slotBytes;
        const std::uint32_t length = little(at + 4);
        if (length > slotBytes - slotHead)
            continue;
        const std::uint32_t crc = crc32(at + slotHead, length);
        for (int i = 0; i < 4; ++i)
            at[8 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return bytes;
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
