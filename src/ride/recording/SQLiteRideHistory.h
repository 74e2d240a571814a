#pragma once

#include "foundation/SqliteDatabase.h"
#include "ride/recording/RideHistoryRepository.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvik {

// The ride history in SQLite ("velmora_rides.db"): table rides (one row per ride: summary,
// status and ride-file path) and the legacy per-second table samples. Every open brings the
// schema up to date; every value is a bound parameter; rollback journal with synchronous=FULL.
// One connection per object, used from one thread at a time.
class SQLiteRideHistory final : public RideHistoryRepository {
public:
    // Text, integer, real or null.
    using SQLiteValue = std::variant<std::monostate, std::string, std::int64_t, double>;
    using Row = std::map<std::string, SQLiteValue>;

    // No database location: "velmora_rides.db" in the app's data folder, which then is also
    // the recordings folder. Throws RidePersistenceError when opening or migrating fails.
    explicit SQLiteRideHistory(std::optional<std::filesystem::path> databaseURL = std::nullopt,
                               std::optional<std::filesystem::path> recordingsDirectory = std::nullopt);

    // Opens an existing history only to read it, as the rider picker does for another rider's
    // tile: nothing is set aside, rebuilt, said or written into ride files. Throws
    // RidePersistenceError when it cannot be opened.
    static SQLiteRideHistory openToRead(const std::filesystem::path& databaseURL,
                                        std::optional<std::filesystem::path> recordingsDirectory);

    // Called with the ride's id after a change reached one of the row and the ride file and before
    // it reaches the other (a change of the facts, a deletion): the crash driver stops there.
    std::function<void(const std::string&)> betweenRowAndFile;

    void startRecording(const RecordingRide& ride) override;
    void finalizeRecording(const std::string& id, const RideSummary& summary) override;
    void markInterrupted(const std::string& id) override;
    std::vector<RecordingRide> recordingRides() override;
    std::vector<RideSummary> listSummaries() override;
    // Throws MessageError(unreadableDataText) when the ride's file is there but cannot be read
    // and the history keeps no samples of it either.
    std::optional<CompletedRide> ride(const std::string& id) override;
    static constexpr const char* unreadableDataText = "This ride's data could not be read.";
    // Said once when what stands at the database's place cannot be the history (garbage, cut
    // short, a folder, a pipe, a file that cannot be read) and is set aside, or when the history
    // is new or empty while ride files are there (it was deleted): a new history takes its place,
    // rebuilt from the summaries of the ride files in the recordings folder.
    static constexpr const char* damagedHistoryText =
        "Your ride history could not be read, so it was rebuilt from your ride files.";
    // The same when ride files could not be read either; they stay where they are.
    static constexpr const char* damagedHistoryUnreadableOneText =
        "Your ride history could not be read, so it was rebuilt from your ride files; one of them could not be read and was left as it is.";
    static constexpr const char* damagedHistoryUnreadableText =
        "Your ride history could not be read, so it was rebuilt from your ride files; %lld of them could not be read and were left as they are.";
    std::optional<RideSummary> summary(const std::string& id) override;
    std::optional<std::filesystem::path> dataURL(const std::string& id) override;
    // Removes the ride file, then the samples and the row: only a regular file with a ".dat" name
    // directly in the recordings folder (the database's folder when there is none). The file goes
    // first, so that no kill or failed removal leaves a file the next rebuild brings back.
    void deleteRide(const std::string& id) override;
    std::set<std::string> pendingReviewIDs() override;
    void setPendingReview(const std::string& id, bool pending) override;
    std::set<std::string> simulationIDs() override;
    void markReal(const std::string& id) override;
    void updateDevices(const std::string& id, const std::vector<RideDevice>& devices) override;
    void updateRender(const std::string& id, const RideRender& render) override;
    void markBanded(const std::string& id) override;

    const std::filesystem::path& databaseURL() const { return databaseFile; }
    const std::optional<std::filesystem::path>& recordingsDirectory() const { return recordings; }

private:
    // What stood at the database's place and where it was set aside.
    struct Damage {
        std::string why;
        std::filesystem::path aside;
    };

    struct ReadOnly {};
    SQLiteRideHistory(ReadOnly, std::filesystem::path databaseURL, std::optional<std::filesystem::path> recordingsDirectory);

    void open();
    void migrate();
    // What stands at `file` when it cannot be the history and a fresh one would work ("is a
    // folder", "is not a database", ...); none when it may be the history or cannot be told.
    static std::optional<std::string> damageOf(const std::filesystem::path& file);
    // After a damaged history was set aside, or when the history holds no ride while ride files
    // are there: rebuilds it from them and says so once.
    void rebuildIfNeeded(const std::optional<Damage>& damage);
    // Adds a row for each ride file of the recordings folder that reads, as its facts say it was
    // (complete or given up, waiting for review or kept) with the summary of its records. A ride
    // whose facts cannot be read, or hold what the app never writes, waits for the rider's review.
    // Gives the number of rides added and the names of the ride files that did not read.
    std::pair<long long, std::vector<std::string>> rebuildFromRideFiles(const std::vector<std::filesystem::path>& files);
    // The ride files directly in the recordings folder, in name order.
    std::vector<std::filesystem::path> rideFiles() const;
    // Writes the row's facts into its ride file, so a rebuild finds them, then clears the row's
    // factsPending mark; a failure is noted and the mark stays for the next open. Every change the
    // facts keep sets the mark in the same statement, so a kill between the two writes is mended
    // at the next open and row and file end agreeing.
    void keepFactsInRideFile(const std::string& id);
    // The facts of every row still marked, written at open.
    void writePendingFacts();
    void run(std::string_view sql, const std::vector<SQLiteValue>& values = {});
    std::vector<Row> query(std::string_view sql, const std::vector<SQLiteValue>& values = {});
    std::vector<std::string> columnNames(std::string_view table);
    std::optional<std::filesystem::path> resolve(const SQLiteValue& storedPath) const;
    RideSummary summaryOf(const Row& row) const;

    std::filesystem::path databaseFile;
    std::optional<std::filesystem::path> recordings;
    std::optional<SqliteDatabase> database;
};

} // namespace tarvik
