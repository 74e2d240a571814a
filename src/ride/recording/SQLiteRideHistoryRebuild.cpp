// The ride history's side of the ride files' facts: rebuilding a lost history from them, and
// keeping them in step with the rows.

#include "ride/recording/SQLiteRideHistory.h"

#include "foundation/FailureNote.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/TextFormat.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideRow.h"

#include <algorithm>
#include <set>

namespace tarvik {

namespace {

namespace fs = std::filesystem;
using Value = SQLiteRideHistory::SQLiteValue;
using Row = SQLiteRideHistory::Row;
using SQLiteRideRow::at;
using SQLiteRideRow::integerOf;
using SQLiteRideRow::intOf;
using SQLiteRideRow::textOf;

} // namespace

void SQLiteRideHistory::rebuildIfNeeded(const std::optional<Damage>& damage)
{
    if (!damage && !query("SELECT id FROM rides LIMIT 1").empty())
        return;
    const auto files = rideFiles();
    if (!damage && files.empty())
        return; // a new rider's history: nothing to rebuild, nothing to say
    const auto [rebuilt, unreadableFiles] = rebuildFromRideFiles(files);
    const auto unreadable = static_cast<long long>(unreadableFiles.size());
    const std::string name = databaseFile.filename().string();
    if (damage) {
        FailureNote::note(formatText("ride history \"%@\" %@: set aside as \"%@\", %lld rides rebuilt from their ride files, %lld ride files unreadable",
                                     name.c_str(), damage->why.c_str(), damage->aside.filename().string().c_str(), rebuilt, unreadable));
    } else {
        if (rebuilt == 0 && unreadable == 0)
            return; // only files of rides that never recorded a second
        // A history left empty (its only ride files do not read) is rebuilt at every open: the
        // files told of once are not told of again.
        std::set<std::string> told;
        for (const auto& row : query("SELECT name FROM unreadableRideFiles"))
            if (auto file = textOf(row, "name"))
                told.insert(*file);
        const bool news = rebuilt > 0 || std::any_of(unreadableFiles.begin(), unreadableFiles.end(),
                                                     [&](const std::string& file) { return !told.contains(file); });
        if (!news)
            return;
        FailureNote::note(formatText("ride history \"%@\" held no ride beside %lld ride files: %lld rides rebuilt from them, %lld ride files unreadable",
                                     name.c_str(), static_cast<long long>(files.size()), rebuilt, unreadable));
    }
    try {
        for (const auto& file : unreadableFiles)
            run("INSERT OR IGNORE INTO unreadableRideFiles(name) VALUES(?)", {Value(file)});
    } catch (const std::exception&) {
        // Only the notice comes again at the next open.
        FailureNote::caught("remember the unreadable ride files");
    }
    StoredDataNotices::shared().post(unreadable == 0   ? std::string(damagedHistoryText)
                                     : unreadable == 1 ? std::string(damagedHistoryUnreadableOneText)
                                                       : formatText(damagedHistoryUnreadableText, unreadable));
}

std::vector<fs::path> SQLiteRideHistory::rideFiles() const
{
    const fs::path folder = recordings.value_or(databaseFile.parent_path());
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("ride_") && name.ends_with(".dat") && name.size() > 9 && RideRecorder::isRideFileIn(folder, it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::pair<long long, std::vector<std::string>> SQLiteRideHistory::rebuildFromRideFiles(const std::vector<fs::path>& files)
{
    long long rebuilt = 0;
    std::vector<std::string> unreadable;
    run("BEGIN");
    try {
        for (const auto& file : files) {
            const std::string name = file.filename().string();
            const std::string id = name.substr(5, name.size() - 9);
            RideFileContents contents;
            try {
                contents = RideRecorder::read(file);
            } catch (const std::exception&) {
                FailureNote::caught("rebuild ride history: read " + name);
                unreadable.push_back(name);
                continue;
            }
            if (contents.records.empty())
                continue; // a ride that never recorded a second is no ride
            // The file's facts give the row as it was. A ride they cannot vouch for (a file of an
            // earlier version, both slots damaged, or facts the app never writes) waits for the
            // rider's review, so it is neither counted as kept nor uploaded until the rider says.
            auto facts = contents.facts;
            bool vouched = facts.has_value();
            if (facts && facts->leaveOutWhatTheAppWouldNotWrite()) {
                FailureNote::note("rebuild ride history: " + name + " holds facts the app never writes; they were left out");
                vouched = false;
            }
            RecordingRide row;
            row.id = id;
            row.name = facts && !facts->name.empty() ? facts->name : "Ride";
            row.startMilliseconds = contents.startMilliseconds;
            row.dataVersion = contents.version;
            row.dataPath = file.string();
            row.isSimulation = id.starts_with("simulation-");
            if (facts) {
                row.ftp = facts->ftp;
                row.routeID = facts->routeID;
                row.workoutID = facts->workoutID;
                row.isSimulation = facts->isSimulation;
                row.devices = facts->devices;
            }
            startRecording(row);
            // A ride given up stays given up, whatever else its facts lost.
            const bool interrupted = facts && facts->interrupted;
            if (interrupted) {
                run("UPDATE rides SET status=? WHERE id=?", {Value(std::string("interrupted")), Value(id)});
            } else {
                const std::optional<int> ftp = row.ftp != 0 ? std::optional<int>(row.ftp) : std::nullopt;
                finalizeRecording(id, RideSummary::fromRecords(id, row.name, contents.records, ftp));
            }
            const bool pending = !interrupted && (!vouched || facts->pendingReview);
            // Written here alone: the file already says so, or says nothing that could be kept.
            run("UPDATE rides SET pendingReview=?,factsPending=0 WHERE id=?", {Value(std::int64_t {pending ? 1 : 0}), Value(id)});
            ++rebuilt;
        }
        run("COMMIT");
    } catch (...) {
        try {
            run("ROLLBACK");
        } catch (const std::exception&) {
            // reported: the failure that ended the rebuild is passed on below.
        }
        throw;
    }
    return {rebuilt, unreadable};
}

void SQLiteRideHistory::keepFactsInRideFile(const std::string& id)
{
    const auto rows = query("SELECT name,simulation,ftp,routeID,workoutID,pendingReview,status,dataPath,devices FROM rides WHERE id=?", {Value(id)});
    if (rows.empty())
        return;
    const Row& row = rows.front();
    const auto path = resolve(at(row, "dataPath"));
    std::error_code missing;
    // The stored path is only data: only a ride file of the ride folder is written. A row without
    // one has no facts to keep.
    if (path && RideRecorder::isRideFileIn(recordings ? *recordings : databaseFile.parent_path(), *path) && fs::exists(*path, missing)) {
        RideFileFacts facts;
        facts.name = textOf(row, "name").value_or("");
        facts.isSimulation = integerOf(row, "simulation") == 1;
        facts.ftp = intOf(row, "ftp").value_or(0);
        facts.routeID = textOf(row, "routeID");
        facts.workoutID = textOf(row, "workoutID");
        facts.pendingReview = integerOf(row, "pendingReview") == 1;
        facts.interrupted = textOf(row, "status") == std::optional<std::string>("interrupted");
        facts.devices = RideDevice::decode(textOf(row, "devices"));
        if (betweenRowAndFile)
            betweenRowAndFile(id);
        try {
            RideRecorder::writeFacts(*path, facts);
        } catch (const std::exception&) {
            // The history row is the ride's record while the history lasts; the mark stays, so the
            // next open writes the facts again.
            FailureNote::caught("keep the ride's facts in its ride file");
            return;
        }
    }
    try {
        run("UPDATE rides SET factsPending=0 WHERE id=? AND factsPending=1", {Value(id)});
    } catch (const std::exception&) {
        // The facts are written; a mark left only has them written once more at the next open.
        FailureNote::caught("clear the ride's facts mark");
    }
}

void SQLiteRideHistory::writePendingFacts()
{
    for (const auto& row : query("SELECT id FROM rides WHERE factsPending=1"))
        if (auto id = textOf(row, "id"))
            keepFactsInRideFile(*id);
}

} // namespace tarvik
