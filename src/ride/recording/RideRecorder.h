#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RideFileFacts.h"
#include "ride/recording/RideFileIO.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The version, the start, the facts (version 5 on) and the records of one ride file.
struct RideFileContents {
    int version = 0;
    std::int64_t startMilliseconds = 0;
    std::vector<RideRecord> records;
    std::optional<RideFileFacts> facts;
};

// Writes the one open ride file, "ride_<id>.dat": a 16-byte header ("VRD1", the version, three
// zero bytes, the start in ms since 1970), from version 5 on two facts slots of `factsSlotSize`
// bytes each (a sequence number, a length and a CRC-32, all 32-bit little-endian, then the facts'
// JSON; the valid slot of the later sequence holds, counted with wraparound), and one fixed-size
// row per record. Version 6 has the room for the ride's devices in its slots. A facts
// change writes the older slot, so a torn write leaves the facts before it. Every appended row
// reaches stable storage before `append` returns; a failed row is rolled back, or, when that
// cannot be made sure, the file is reopened and cut to whole rows at the next `append`.
// Writing operations belong to one thread; the static readers can run anywhere.
// Failures: RidePersistenceError, or RideFileSystemError where the system's own error is passed on.
class RideRecorder {
public:
    static constexpr std::int64_t headerSize = 16;
    static constexpr int currentVersion = 6;
    // Bytes per row of a version 1 to 6; 0 for any other version.
    static std::int64_t rowSize(int version);
    // Bytes per facts slot of a version: 512 in version 5, 4096 in version 6, 0 before.
    static std::int64_t factsSlotSize(int version);
    // Where the rows of a version start: after the header, and from version 5 on the facts slots.
    static std::int64_t rowsStart(int version);
    // The most rows a ride file holds: a row a second for a week, far beyond any ride. The recorder
    // writes no row past them, and a reader refuses a longer file unread, so a damaged or sparse
    // file cannot make a read take more memory than the longest ride does.
    static constexpr std::int64_t mostRows = 7 * 86400;
    // The longest file of a version with `mostRows` rows; 0 for an unknown version.
    static std::int64_t largestFile(int version);
    // The bytes before the first row of a new file of the current version.
    static std::vector<std::uint8_t> head(std::int64_t startMilliseconds, const std::optional<RideFileFacts>& facts);

    // The folder defaults to the app's data folder; it is made with its parents.
    explicit RideRecorder(std::optional<std::filesystem::path> directory = std::nullopt,
                          std::shared_ptr<RideFileIO> io = RideFileIO::posix());
    RideRecorder(const RideRecorder&) = delete;
    RideRecorder& operator=(const RideRecorder&) = delete;
    // Finalizes the open file; a failure is ignored.
    ~RideRecorder();

    // Creates the ride file of a new ride, with its facts (none: both slots empty, as a file that
    // says nothing of its ride), and gives its location.
    std::filesystem::path begin(const std::string& id, std::int64_t startMilliseconds,
                                const std::optional<RideFileFacts>& facts = std::nullopt);
    void append(const RideRecord& record);
    void flush();
    void finalize();
    void discard(const std::string& id, const std::optional<std::filesystem::path>& dataURL = std::nullopt);
    // Reopens an existing ride file for appending, in its own version, cut to whole rows.
    void resume(const std::filesystem::path& url);

    // The start and every row that reads; a row whose elapsed time or timestamp is impossible
    // (damaged, or the epoch of a row of zeros) is skipped, so one bad row costs that row, not
    // the ride. A file longer than largestFile of its version is refused as unreadable without
    // being read.
    static RideFileContents read(const std::filesystem::path& url);
    // True when the file is missing, shorter than its header or has a readable header and no whole
    // row. A file that cannot be read, or whose rows are all damaged, holds samples, so it is never
    // deleted on this ground.
    static bool holdsNoSamples(const std::filesystem::path& url);
    // Writes `facts` into the ride file at `url` (a regular file, never followed through a link)
    // and forces them to stable storage; false, and nothing written, for a file of a version
    // without facts. Throws RidePersistenceError for a file that cannot be opened or written.
    static bool writeFacts(const std::filesystem::path& url, const RideFileFacts& facts);

    // Whether `file` may be deleted as a ride file of `folder`: a ".dat" name directly inside the
    // folder (compared after resolving links and dots), and a regular file, not a link, when it
    // exists. Paths read from the history or a session record are only data; every delete of a ride
    // file goes through this check.
    static bool isRideFileIn(const std::filesystem::path& folder, const std::filesystem::path& file);
    // Deletes `file` when it passes isRideFileIn; a missing file is no failure. Throws
    // RidePersistenceError invalidRecording (nothing deleted) for any other path, or
    // RideFileSystemError.
    static void removeRideFile(const std::filesystem::path& folder, const std::filesystem::path& file);

    // One row of the given version (its first rowSize(version) bytes of the version-4 row).
    static std::vector<std::uint8_t> encodeRow(const RideRecord& record, int version);
    // "ride_" + id + ".dat" in the recorder's folder.
    std::filesystem::path fileURL(const std::string& id) const;

    int writingVersion() const { return version; }
    const std::filesystem::path& directory() const { return folder; }
    const std::optional<std::filesystem::path>& url() const { return openURL; }
    const std::optional<std::filesystem::path>& lostURL() const { return lost; }
    bool isOpen() const { return handle.has_value(); }

private:
    int version = currentVersion;
    std::filesystem::path folder;
    std::optional<int> handle;
    std::optional<std::filesystem::path> openURL;
    std::optional<std::filesystem::path> lost;
    // The open file holds the most rows; said once.
    bool full = false;
    std::shared_ptr<RideFileIO> io;
};

} // namespace tarvik
