/*
 * Encodes rides into a versioned little-endian file and reads them back. begin creates a file, or
 * resume reopens one in its own version; append then adds and syncs one fixed-size row at a time,
 * and finalize closes. handle, openURL and lost together tell whether a file is open or was given
 * up after a failed rollback, in which case the next append tries to reopen it. The static read,
 * holdsNoSamples and writeFacts work from a path alone, without that state. Writer and reader use
 * the same row offsets, so a layout change must touch both.
 */
#include "ride/recording/RideRecorder.h"

#include "foundation/FailureNote.h"
#include "foundation/PrivateFiles.h"
#include "foundation/RegularFile.h"
#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideStorageFolders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr std::array<std::uint8_t, 4> magic {'V', 'R', 'D', '1'};
// Bit patterns of a quiet NaN, stored where a value is absent; read takes a value that is not
// finite as absent.
constexpr std::uint64_t nan64 = 0x7FF8000000000000ULL;
constexpr std::uint32_t nan32 = 0x7FC00000U;

template<class T>
void putLittle(std::uint8_t* out, T value)
{
    // The shift in the loop needs a plain bit pattern, so signed and floating values are converted
    // by the caller first. The 16-bit value 0x0102 comes out as the bytes 02 01 on any host.
    static_assert(std::is_unsigned_v<T>);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template<class T>
T getLittle(const std::uint8_t* in)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(in[i]) << (8 * i)));
    return value;
}

void putDouble(std::uint8_t* out, double value) { putLittle(out, std::bit_cast<std::uint64_t>(value)); }
void putFloat(std::uint8_t* out, float value) { putLittle(out, std::bit_cast<std::uint32_t>(value)); }
double getDouble(const std::uint8_t* in) { return std::bit_cast<double>(getLittle<std::uint64_t>(in)); }
float getFloat(const std::uint8_t* in) { return std::bit_cast<float>(getLittle<std::uint32_t>(in)); }

std::uint16_t clampedWord(std::optional<int> value)
{
    // 0xFFFF is kept for "no value", so real values stop at 65534: 70000 is stored as 65534 and -5
    // as 0.
    if (!value)
        return 0xFFFF;
    return static_cast<std::uint16_t>(std::clamp(*value, 0, 65534));
}

// `upper` must stay below 255, because 0xFF means "no value" to the reader.
std::uint8_t clampedByte(std::optional<int> value, int upper)
{
    if (!value)
        return 0xFF;
    return static_cast<std::uint8_t>(std::clamp(*value, 0, upper));
}

std::uint8_t cadenceByte(std::optional<double> cadence)
{
    // A cadence that is not a number is kept as no cadence.
    if (!cadence || std::isnan(*cadence))
        return 0xFF;
    // Rounded before clamping: 89.6 is stored as 90 and 300 as 254, leaving 0xFF for no cadence.
    return static_cast<std::uint8_t>(std::clamp(std::round(*cadence), 0.0, 254.0));
}

// Finite and not negative; a negative zero passes.
bool isUsableElapsed(double elapsed) { return std::isfinite(elapsed) && elapsed >= 0.0; }

// A recorded second's clock: finite and after the Unix epoch, which only an empty row reads.
bool isRideTime(Date timestamp)
{
    return std::isfinite(timestamp.secondsSinceReferenceDate()) && timestamp > Date::fromUnix(0);
}

// The cast back to signed restores what head stored, so a start before 1970 keeps its negative
// value.
std::int64_t startOf(const std::uint8_t* header) { return static_cast<std::int64_t>(getLittle<std::uint64_t>(header + 8)); }

// The common reflected CRC-32, worked out bit by bit without a table. For zero bytes the result is
// 0, which matters to readSlot.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // `0u - (crc & 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

constexpr std::size_t slotHead = 12;

// One facts slot of `size` bytes: sequence, length, checksum, then the JSON, zero-filled.
std::vector<std::uint8_t> slotOf(std::uint32_t sequence, const RideFileFacts& facts, std::size_t size)
{
    std::vector<std::uint8_t> slot(size, 0);
    // The text must fit behind the slot's head, or the copy below would run past the vector: 500
    // bytes for a slot of 512, 4084 for one of 4096. That room is passed to encode.
    const std::string text = RideFileFacts::encode(facts, size - slotHead);
    putLittle(slot.data(), sequence);
    putLittle(slot.data() + 4, static_cast<std::uint32_t>(text.size()));
    std::copy(text.begin(), text.end(), slot.begin() + slotHead);
    putLittle(slot.data() + 8, crc32(slot.data() + slotHead, text.size()));
    return slot;
}

// Whether sequence `a` came after `b`: serial-number arithmetic, so the count goes on past
// 0xFFFFFFFF (0 is never written: it marks an empty slot).
bool isLater(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

// Skips 0 on wraparound: after 0xFFFFFFFF comes 1, which isLater still ranks higher, since 1 -
// 0xFFFFFFFF is 2 in 32-bit arithmetic.
std::uint32_t nextSequence(std::uint32_t sequence) { return sequence + 1 == 0 ? 1 : sequence + 1; }

// The sequence and facts of a slot that is whole; none for a torn or empty one.
std::optional<std::pair<std::uint32_t, RideFileFacts>> readSlot(const std::uint8_t* slot, std::size_t size)
{
    const auto sequence = getLittle<std::uint32_t>(slot);
    const auto length = getLittle<std::uint32_t>(slot + 4);
    // The sequence test is needed because a slot of zeros has length 0 and checksum 0, which would
    // otherwise match. The length is checked before the checksum is computed, so a damaged length
    // cannot lead the CRC past the slot.
    if (sequence == 0 || length > size - slotHead || getLittle<std::uint32_t>(slot + 8) != crc32(slot + slotHead, length))
        return std::nullopt;
    auto facts = RideFileFacts::decode(std::string_view(reinterpret_cast<const char*>(slot + slotHead), length));
    if (!facts)
        return std::nullopt;
    return std::pair {sequence, std::move(*facts)};
}

// The slot that holds, and its index; none when neither is whole.
std::optional<std::pair<std::size_t, std::pair<std::uint32_t, RideFileFacts>>> currentSlot(const std::uint8_t* slots, std::size_t size)
{
    auto first = readSlot(slots, size);
    auto second = readSlot(slots + size, size);
    // The first slot wins when it alone is whole, and also on equal sequences; the second must be
    // strictly later.
    if (first && (!second || !isLater(second->first, first->first)))
        return std::pair {std::size_t {0}, std::move(*first)};
    if (second)
        return std::pair {std::size_t {1}, std::move(*second)};
    return std::nullopt;
}

// Gives callers one error type for failed writes: the project's own errors keep their description,
// other exceptions their what() text.
RidePersistenceError fileError(const std::exception& failure)
{
    if (auto* error = dynamic_cast<const Error*>(&failure))
        return RidePersistenceError::file(error->description());
    return RidePersistenceError::file(failure.what());
}

} // namespace

std::int64_t RideRecorder::rowSize(int version)
{
    // The 0 for an unknown version doubles as the test for a supported one in read, writeFacts and
    // holdsNoSamples. A new version has to be added here and, if it stores facts, in
    // factsSlotSize.
    switch (version) {
    case 1: return 4;
    case 2: return 30;
    case 3: return 62;
    case 4:
    case 5:
    case 6: return 63;
    default: return 0;
    }
}

std::int64_t RideRecorder::factsSlotSize(int fileVersion)
{
    switch (fileVersion) {
    case 5: return 512;
    case 6: return 4096;
    default: return 0;
    }
}

std::int64_t RideRecorder::largestFile(int fileVersion)
{
    const std::int64_t size = rowSize(fileVersion);
    // For version 6 this is 8208 + 63 * 604800 = 38110608 bytes.
    return size == 0 ? 0 : rowsStart(fileVersion) + size * mostRows;
}

std::int64_t RideRecorder::rowsStart(int fileVersion)
{
    // Gives 16 for versions 1 to 4, 16 + 2 * 512 = 1040 for version 5 and 16 + 2 * 4096 = 8208 for
    // version 6.
    return headerSize + 2 * factsSlotSize(fileVersion);
}

std::vector<std::uint8_t> RideRecorder::head(std::int64_t startMilliseconds, const std::optional<RideFileFacts>& facts)
{
    // The zero fill matters: it leaves every slot not written below with sequence 0, which
    // readSlot takes as empty.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowsStart(currentVersion)), 0);
    std::copy(magic.begin(), magic.end(), bytes.begin());
    bytes[4] = static_cast<std::uint8_t>(currentVersion);
    putLittle(bytes.data() + 8, static_cast<std::uint64_t>(startMilliseconds));
    if (facts) {
        // The first facts go into the first slot with sequence 1, so the first writeFacts after
        // that fills the second slot with sequence 2.
        const auto slot = slotOf(1, *facts, static_cast<std::size_t>(factsSlotSize(currentVersion)));
        std::copy(slot.begin(), slot.end(), bytes.begin() + headerSize);
    }
    return bytes;
}

RideRecorder::RideRecorder(std::optional<std::filesystem::path> directory, std::shared_ptr<RideFileIO> io)
    : io(std::move(io))
{
    // A recorder never exists without a folder: if the default is unavailable or the folder cannot
    // be made, construction throws.
    if (!directory) {
        directory = RideStorageFolders::applicationSupport();
        if (!directory)
            throw RidePersistenceError::file("Application Support is unavailable");
    }
    folder = std::move(*directory);
    std::error_code error;
    PrivateFiles::createFolder(folder, error);
    if (error)
        throw RideFileSystemError(error);
}

RideRecorder::~RideRecorder()
{
    // An exception leaving a destructor would end the program, so a failing finalize is only
    // noted.
    try {
        finalize();
    } catch (...) {
        FailureNote::caught("finish the ride file");
        // Nothing can be reported from here; the rows written so far are on disk already.
    }
}

std::filesystem::path RideRecorder::fileURL(const std::string& id) const
{
    return folder / ("ride_" + id + ".dat");
}

std::filesystem::path RideRecorder::begin(const std::string& id, std::int64_t startMilliseconds, const std::optional<RideFileFacts>& facts)
{
    // Closes a ride still open, and drops a lost one, before the new file is made.
    finalize();
    auto location = fileURL(id);
    int fd;
    try {
        // createNew refuses an existing name, so a second begin with the same id throws and leaves
        // the earlier ride's bytes alone.
        fd = io->createNew(location);
    } catch (const std::exception&) {
        throw RidePersistenceError::file("A recording already exists or could not be created");
    }
    try {
        const std::vector<std::uint8_t> header = head(startMilliseconds, facts);
        io->write(fd, header);
        io->sync(fd);
        // The new name itself must survive a power cut, not only the bytes behind it.
        io->syncFolder(folder);
    } catch (const std::exception& failure) {
        // The new file may stay on disk after this failure. It has no rows yet, a state
        // holdsNoSamples can recognise.
        try {
            io->close(fd);
        } catch (...) {
            // reported: the failure being handled is the one that counts.
        }
        throw fileError(failure);
    }
    // Set only once header and folder entry are synced, so append never adds rows to a file whose
    // start is in doubt.
    handle = fd;
    openURL = location;
    lost.reset();
    full = false;
    version = currentVersion;
    return location;
}

std::vector<std::uint8_t> RideRecorder::encodeRow(const RideRecord& record, int rowVersion)
{
    // Builds the full 63-byte row whatever the version. Older layouts are prefixes of it, so the
    // cut at the end is enough: version 1 keeps power, cadence and heart rate in 4 bytes, version
    // 2 adds the times, target and speed up to byte 30.
    std::array<std::uint8_t, 63> row {};
    const auto& sample = record.sample;
    putLittle(row.data() + 0, clampedWord(sample.powerWatts));
    row[2] = cadenceByte(sample.cadenceRPM);
    row[3] = clampedByte(sample.heartRateBPM, 254);
    putDouble(row.data() + 4, record.timestamp.unixSeconds());
    putDouble(row.data() + 12, record.elapsed);
    putLittle(row.data() + 20, clampedWord(record.targetWatts));
    if (sample.speedKPH && std::isfinite(*sample.speedKPH) && *sample.speedKPH >= 0)
        putDouble(row.data() + 22, *sample.speedKPH);
    else
        putLittle(row.data() + 22, nan64);
    if (record.route) {
        putDouble(row.data() + 30, record.route->distanceMeters);
        putFloat(row.data() + 38, static_cast<float>(record.route->elevationMeters));
        putFloat(row.data() + 42, static_cast<float>(record.route->grade));
        putDouble(row.data() + 46, record.route->lat);
        putDouble(row.data() + 54, record.route->lon);
    } else {
        // All five route fields become NaN together, and read accepts a route only when all five
        // are finite.
        putLittle(row.data() + 30, nan64);
        putLittle(row.data() + 38, nan32);
        putLittle(row.data() + 42, nan32);
        putLittle(row.data() + 46, nan64);
        putLittle(row.data() + 54, nan64);
    }
    row[62] = clampedByte(sample.leftBalanceHalfPercent, 200);
    auto size = static_cast<std::size_t>(rowSize(rowVersion));
    return {row.begin(), row.begin() + static_cast<std::ptrdiff_t>(size)};
}

void RideRecorder::append(const RideRecord& record)
{
    // Refused before any file is touched, since read would drop such a row anyway.
    if (!std::isfinite(record.timestamp.secondsSinceReferenceDate()) || !isUsableElapsed(record.elapsed))
        throw RidePersistenceError::invalidRecording();
    if (!handle && lost) {
        // A copy is needed: resume starts with finalize, which clears `lost`, and a reference into
        // it would be left without its path.
        auto lostFile = *lost;
        try {
            resume(lostFile);
        } catch (const std::exception& failure) {
            // Puts the path back so that the next append tries the reopening again.
            lost = lostFile;
            throw fileError(failure);
        }
    }
    if (!handle)
        throw RidePersistenceError::file("No ride file is open");

    // Encoded after a possible reopening, because resume may have switched `version` to that of an
    // older file.
    auto row = encodeRow(record, version);
    // Serves twice: to measure the file against its limit, and as the point to cut back to if the
    // write fails.
    std::int64_t start = io->offset(*handle);
    // A ride past the longest a file holds keeps its first week; a longer file would not read.
    if (start + static_cast<std::int64_t>(row.size()) > largestFile(version)) {
        // Reported once per opening, since begin and resume clear `full`. The caller sees a normal
        // return, not an error.
        if (!full) {
            full = true;
            FailureNote::note("ride file " + openURL.value_or(std::filesystem::path()).filename().string() + " holds the most rows a ride file takes; later rows are not written");
        }
        return;
    }
    try {
        io->write(*handle, row);
        io->sync(*handle);
    } catch (const std::exception& failure) {
        // Captured before the rollback, so the caller learns why the row failed even if the
        // rollback fails too.
        auto reported = fileError(failure);
        try {
            io->truncate(*handle, start);
            // Without the seek, the next row would start behind the cut end and leave a gap of
            // zeros. If all three steps succeed, the file stays open and only this row is missing.
            io->seek(*handle, start);
            io->sync(*handle);
        } catch (...) {
            try {
                io->close(*handle);
            } catch (...) {
                // reported: the failure being handled is the one that counts.
            }
            // The end of the file is now uncertain, so it is no longer written through this
            // handle. `lost` remembers it for the next append, where resume cuts it to whole rows.
            handle.reset();
            lost = openURL;
            openURL.reset();
        }
        throw reported;
    }
}

void RideRecorder::flush()
{
    if (!handle)
        return;
    try {
        io->sync(*handle);
    } catch (const std::exception& failure) {
        throw fileError(failure);
    }
}

void RideRecorder::finalize()
{
    if (!handle) {
        // With no file open, this also gives up a lost one: later appends report that no ride file
        // is open.
        lost.reset();
        return;
    }
    try {
        io->sync(*handle);
        io->close(*handle);
    } catch (const std::exception& failure) {
        throw fileError(failure);
    }
    handle.reset();
    openURL.reset();
}

void RideRecorder::discard(const std::string& id, const std::optional<std::filesystem::path>& dataURL)
{
    // The open file is closed before the delete, and a failure here stops it. A given dataURL
    // takes precedence over the path derived from the id.
    finalize();
    removeRideFile(folder, dataURL ? *dataURL : fileURL(id));
}

void RideRecorder::resume(const std::filesystem::path& url)
{
    finalize();
    // Run for its checks; the contents are not used. It throws on a wrong magic, an unknown
    // version or a bad length before the file is opened for writing, and so also ensures that
    // `size` is not 0 in the division below.
    read(url);
    std::ifstream in(url, std::ios::binary);
    std::array<char, headerSize> header {};
    in.read(header.data(), headerSize);
    if (!in)
        throw RidePersistenceError::invalidRecording();
    int fileVersion = static_cast<unsigned char>(header[4]);
    std::int64_t size = rowSize(fileVersion);
    const std::int64_t rows = rowsStart(fileVersion);

    int fd = io->openForWriting(url);
    try {
        std::int64_t length = io->seekToEnd(fd);
        // Integer division drops a torn last row: a version 6 file of 8344 bytes has 136 bytes of
        // rows, which is 2 whole rows, and is cut to 8208 + 126 = 8334.
        std::int64_t whole = rows + size * ((length - rows) / size);
        io->truncate(fd, whole);
        io->seek(fd, whole);
    } catch (...) {
        try {
            io->close(fd);
        } catch (...) {
            // reported: the failure being handled is the one that counts.
        }
        throw;
    }
    // The members change only after every step has succeeded. The file's own version is kept, so
    // new rows match the size of those already in it.
    version = fileVersion;
    handle = fd;
    openURL = url;
    lost.reset();
    full = false;
}

namespace {

// Why a ride file could not be read, in the rider's words.
std::string unreadable(const std::error_code& error)
{
    // Comparing with std::errc matches by meaning, so codes of different categories that map to
    // the same condition are recognised.
    if (error == std::errc::no_such_file_or_directory)
        return "The file does not exist";
    if (error == std::errc::is_a_directory)
        return "A folder is in the file's place";
    if (error == std::errc::invalid_argument)
        return "Something other than a file is in its place";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "Permission to read the file was denied";
    return "The file could not be opened (" + error.message() + ")";
}

} // namespace

RideFileContents RideRecorder::read(const std::filesystem::path& url)
{
    std::string text;
    {
        // Only a regular file is read, so a pipe or a folder in the ride's place is an unreadable
        // ride at once instead of a wait or a stream error; nor is one longer than any version's
        // longest ride.
        std::error_code error;
        // The version is not known before the bytes are in, so the limit of the current version,
        // the largest of all, applies first; the file's own limit is checked further down.
        auto whole = RegularFile::read(url, static_cast<std::size_t>(largestFile(currentVersion)), error);
        if (!whole && error == std::errc::file_too_large)
            throw RidePersistenceError::read("The file is longer than any ride");
        if (!whole)
            throw RidePersistenceError::read(unreadable(error));
        text = std::move(*whole);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto length = static_cast<std::int64_t>(text.size());
    if (length < headerSize || !std::equal(magic.begin(), magic.end(), bytes))
        throw RidePersistenceError::invalidRecording();
    int fileVersion = bytes[4];
    std::int64_t size = rowSize(fileVersion);
    const std::int64_t rows = rowsStart(fileVersion);
    // The second test catches a file cut inside its facts slots; without it the slots would be
    // read past the end of the buffer.
    if (size == 0 || length < rows)
        throw RidePersistenceError::invalidRecording();
    if (length > largestFile(fileVersion))
        throw RidePersistenceError::read("The file is longer than any ride");

    RideFileContents contents;
    contents.version = fileVersion;
    contents.startMilliseconds = startOf(bytes);
    // Zero for versions 1 to 4, which skips the facts. If neither slot is whole, `facts` stays
    // empty and the rows are still read.
    if (const auto slotSize = static_cast<std::size_t>(factsSlotSize(fileVersion))) {
        if (auto slot = currentSlot(bytes + headerSize, slotSize))
            contents.facts = std::move(slot->second.second);
    }
    Date start = Date::fromUnix(static_cast<double>(contents.startMilliseconds) / 1000.0);
    // Integer division leaves out a partial last row, as after a write cut short.
    std::int64_t count = (length - rows) / size;
    contents.records.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* row = bytes + rows + i * size;
        RideRecord record;
        if (fileVersion == 1) {
            // Version 1 rows carry no clock, so their position stands in for it: the third row
            // gets 3 seconds elapsed and a timestamp 3 seconds after the start.
            record.elapsed = static_cast<double>(i + 1);
            record.timestamp = start.addingSeconds(record.elapsed);
        } else {
            record.timestamp = Date::fromUnix(getDouble(row + 4));
            record.elapsed = getDouble(row + 12);
            auto target = getLittle<std::uint16_t>(row + 20);
            if (target != 0xFFFF)
                record.targetWatts = target;
        }
        // A damaged row is left out; the rows around it are still the ride. So is a row no ride
        // writes: one with no time (zeros filling a file, whose clock reads the Unix epoch).
        if (!isUsableElapsed(record.elapsed) || !isRideTime(record.timestamp))
            continue;
        // The first four bytes have the same meaning in every version, so they need no version
        // check.
        auto power = getLittle<std::uint16_t>(row);
        if (power != 0xFFFF)
            record.sample.powerWatts = power;
        if (row[2] != 0xFF)
            record.sample.cadenceRPM = static_cast<double>(row[2]);
        if (row[3] != 0xFF)
            record.sample.heartRateBPM = row[3];
        if (fileVersion >= 2) {
            double speed = getDouble(row + 22);
            if (std::isfinite(speed) && speed >= 0) {
                // A row holds a single speed, which fills both fields.
                record.sample.speedKPH = speed;
                record.sample.trainerSpeedKPH = speed;
            }
        }
        if (fileVersion >= 3) {
            RouteSample route {getDouble(row + 30), getFloat(row + 38), getFloat(row + 42), getDouble(row + 46),
                               getDouble(row + 54)};
            // All or nothing: a single value that is not finite leaves the whole route absent,
            // while the rest of the row is kept.
            if (std::isfinite(route.distanceMeters) && std::isfinite(route.elevationMeters) && std::isfinite(route.grade) && std::isfinite(route.lat) && std::isfinite(route.lon))
                record.route = route;
        }
        // The version test comes first, because in shorter rows byte 62 lies beyond the row.
        if (fileVersion >= 4 && row[62] != 0xFF)
            record.sample.leftBalanceHalfPercent = row[62];
        contents.records.push_back(std::move(record));
    }
    return contents;
}

bool RideRecorder::holdsNoSamples(const std::filesystem::path& url)
{
    std::error_code error;
    auto status = std::filesystem::status(url, error);
    // Tested first, since the size of a missing file cannot be asked for.
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    auto size = std::filesystem::file_size(url, error);
    if (!error && size < static_cast<std::uintmax_t>(headerSize))
        return true;
    // Anything but a regular file (a pipe, a folder) cannot be read and may stand for a ride: it
    // is kept, and never opened here, where a pipe would wait for ever.
    if (status.type() != std::filesystem::file_type::regular)
        return false;
    try {
        std::ifstream in(url, std::ios::binary);
        std::array<char, headerSize> header {};
        in.read(header.data(), headerSize);
        // The array starts zeroed, so a failed read gives version 0, whose row size of 0 makes the
        // test below fail.
        const int fileVersion = static_cast<unsigned char>(header[4]);
        // A new file cut short in its facts, before any row, holds nothing either.
        if (in && !error && rowSize(fileVersion) != 0 && static_cast<std::int64_t>(size) < rowsStart(fileVersion) &&
            std::equal(magic.begin(), magic.end(), reinterpret_cast<const std::uint8_t*>(header.data())))
            return true;
        // Rows whose values are damaged still count: only a file without a whole row holds nothing.
        const auto contents = read(url);
        if (!contents.records.empty())
            return false;
        const auto length = std::filesystem::file_size(url, error);
        // Reached when no row was readable. In version 6, 50 bytes after the slots are less than
        // one 63-byte row, so the file counts as empty; 63 bytes are a whole damaged row, so it
        // does not.
        return in && !error && static_cast<std::int64_t>(length) - rowsStart(fileVersion) < rowSize(fileVersion);
    } catch (...) {
        // fallback: a file that cannot be read may hold a ride: it is kept, never taken for empty.
        return false;
    }
}

bool RideRecorder::writeFacts(const std::filesystem::path& url, const RideFileFacts& facts)
{
    // Only a regular file, never through a link, and without waiting on a pipe.
    const int fd = ::open(url.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        throw RidePersistenceError::file(std::strerror(errno));
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    struct stat st {};
    // Asks the opened descriptor, not the path, so the answer is about the very file that gets
    // written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw RidePersistenceError::invalidRecording();
    std::array<std::uint8_t, static_cast<std::size_t>(headerSize)> header {};
    if (::pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()) ||
        !std::equal(magic.begin(), magic.end(), header.begin()) || rowSize(header[4]) == 0)
        throw RidePersistenceError::invalidRecording();
    const auto slotSize = static_cast<std::size_t>(factsSlotSize(header[4]));
    // Versions 1 to 4 have rows where the slots would be, so writing on would overwrite recorded
    // data.
    if (slotSize == 0)
        return false;
    std::vector<std::uint8_t> slots(2 * slotSize);
    if (::pread(fd, slots.data(), slots.size(), headerSize) != static_cast<ssize_t>(slots.size()))
        throw RidePersistenceError::invalidRecording();
    const auto current = currentSlot(slots.data(), slotSize);
    // Picks the slot that does not hold the current facts, so those stay whole until the new ones
    // are complete. With no valid slot it starts over at the first with sequence 1.
    const std::size_t index = current ? 1 - current->first : 0;
    const std::uint32_t sequence = current ? nextSequence(current->second.first) : 1;
    const auto slot = slotOf(sequence, facts, slotSize);
    // In version 6 the slots lie at bytes 16 and 4112.
    const auto at = static_cast<off_t>(headerSize + static_cast<std::int64_t>(index * slotSize));
    // A short write counts as a failure, and true is returned only after fsync. A partly written
    // slot fails its checksum, so readers go on using the other one.
    if (::pwrite(fd, slot.data(), slot.size(), at) != static_cast<ssize_t>(slot.size()) || ::fsync(fd) != 0)
        throw RidePersistenceError::file(std::strerror(errno));
    return true;
}

} // namespace tarvik
