/*
 * Keeps the list of rides in an SQLite database and reads their records from the ride files the
 * rows point to. Opening brings the tables up to date; a database file found damaged is moved
 * aside and a new one made in its place. A ride's row starts as "recording" and becomes "complete"
 * or "interrupted", and the lists and pages read complete rows alone. Statements go through
 * query() or run(), which turn SQLite failures into RidePersistenceError. Several changes to a row
 * also raise its factsPending flag and then call keepFactsInRideFile().
 */
#include "ride/recording/SQLiteRideHistory.h"

#include "foundation/DamagedFiles.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"

#include "foundation/PrivateFiles.h"
#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideStorageFolders.h"
#include "ride/recording/SQLiteRideRow.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace tarvik {

namespace {

namespace fs = std::filesystem;
using Value = SQLiteRideHistory::SQLiteValue;
using Row = SQLiteRideHistory::Row;
using SQLiteRideRow::at;
using SQLiteRideRow::integerOf;
using SQLiteRideRow::intOf;
using SQLiteRideRow::textOf;

// Name and type of the columns migrate() adds to a table that lacks them. SQLite adds a NOT NULL
// column only with a default that is not null, hence the DEFAULT 0 of pendingReview. Both strings
// are pasted into the SQL, so they must stay constants.
constexpr std::string_view rideColumns[][2] = {
    {"tss", "REAL"},
    {"status", "TEXT"},
    {"dataVersion", "INTEGER"},
    {"dataPath", "TEXT"},
    {"ftp", "INTEGER"},
    {"routeID", "TEXT"},
    {"workoutID", "TEXT"},
    {"devices", "TEXT"},
    {"render", "TEXT"},
    {"banded", "INTEGER"},
    {"pendingReview", "INTEGER NOT NULL DEFAULT 0"},
    {"simulation", "INTEGER"},
    {"factsPending", "INTEGER"},
};
constexpr std::string_view sampleColumns[][2] = {
    {"distanceM", "REAL"},
    {"altitudeM", "REAL"},
    {"grade", "REAL"},
    {"lat", "REAL"},
    {"lon", "REAL"},
};

// An absent value becomes an empty Value, which query() binds as NULL.
Value text(const std::optional<std::string>& value) { return value ? Value(*value) : Value(); }
Value integer(std::optional<std::int64_t> value) { return value ? Value(*value) : Value(); }
Value real(std::optional<double> value) { return value ? Value(*value) : Value(); }

// Takes integer cells as well as real ones, because SQLite types each value rather than the
// column. Text and NULL give no number.
std::optional<double> numberOf(const Row& row, const std::string& column)
{
    const auto& v = at(row, column);
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v))
        return *d;
    return std::nullopt;
}

// Rounded to the nearest whole number, halves away from zero; values beyond 64 bits are held.
std::int64_t wholeNumber(double value)
{
    double rounded = std::round(value);
    // Written as a negation so that NaN, for which every comparison is false, is caught before the
    // cast, whose result would be undefined. The limit of 9.2e18 lies just inside the 64-bit range
    // of about 9.22e18.
    if (!(rounded > -9.2e18))
        return rounded > 0 ? INT64_MAX : INT64_MIN; // NaN lands here too, as the minimum
    if (rounded > 9.2e18)
        return INT64_MAX;
    return static_cast<std::int64_t>(rounded);
}

} // namespace

// Opens the history for use, repairing what it can. With a database path but no recordings folder,
// recordings stays empty and resolve() uses stored paths as they are; with neither, both live in
// the app's data folder.
SQLiteRideHistory::SQLiteRideHistory(std::optional<fs::path> databaseURL, std::optional<fs::path> recordingsDirectory)
{
    if (recordingsDirectory)
        recordings = std::move(recordingsDirectory);
    else if (!databaseURL)
        recordings = RideStorageFolders::applicationSupport();

    if (databaseURL) {
        databaseFile = std::move(*databaseURL);
    } else {
        // The original's Library and Documents candidates have no counterpart here.
        auto support = RideStorageFolders::applicationSupport();
        if (!support)
            throw RidePersistenceError::database("Application Support is unavailable");
        std::error_code error;
        // SQLite creates a missing database file but not a missing folder, so the folder has to
        // come first.
        PrivateFiles::createFolder(*support, error);
        if (error)
            throw RideFileSystemError(error);
        databaseFile = *support / "velmora_rides.db";
    }
    std::optional<Damage> damage;
    try {
        // open() also migrates, so damage that shows only when the first statements run is caught
        // here too.
        open();
    } catch (const RidePersistenceError&) {
        auto why = damageOf(databaseFile);
        // With no damage found, as when the database is merely locked, the first error goes on to
        // the caller and the file stays where it is.
        if (!why)
            throw;
        // Set aside for support, and a new history made from the ride files, which stay as they are.
        database.reset();
        // The connection is closed before the file is moved, so that no open handle still points
        // at the file set aside.
        try {
            damage = Damage {*why, DamagedFiles::setAside(databaseFile)};
        } catch (const std::filesystem::filesystem_error& error) {
            FailureNote::note("ride history \"" + databaseFile.string() + "\" " + *why + " and could not be set aside: " + error.code().message());
            throw RideFileSystemError(error.code());
        }
        // The old file is out of the way, so this makes an empty database. A second failure is not
        // caught.
        open();
    }
    // damage is set only when a file was set aside just now. The rebuild comes before the pending
    // facts, which therefore see the finished table.
    rebuildIfNeeded(damage);
    writePendingFacts();
}

// Opens without the repairs of the other constructor: a damaged file is an error and stays in
// place, and neither the rebuild nor the pending facts run. open() still migrates, so tables and
// columns may be added here as well.
SQLiteRideHistory::SQLiteRideHistory(ReadOnly, fs::path databaseURL, std::optional<fs::path> recordingsDirectory)
    : databaseFile(std::move(databaseURL)), recordings(std::move(recordingsDirectory))
{
    open();
}

SQLiteRideHistory SQLiteRideHistory::openToRead(const fs::path& databaseURL, std::optional<fs::path> recordingsDirectory)
{
    return SQLiteRideHistory(ReadOnly {}, databaseURL, std::move(recordingsDirectory));
}

// Reports a failed open as RidePersistenceError, the one type the constructor catches before it
// looks for damage.
void SQLiteRideHistory::open()
{
    try {
        database = SqliteDatabase::open(databaseFile);
    } catch (const SqliteError&) {
        throw RidePersistenceError::database("Could not open database");
    }
    migrate();
}

// Says what is wrong with the file, in words that complete a sentence starting with its name, or
// gives nothing when the file is absent, sound or failing for some other reason. A reason given
// here leads to the file being set aside, so doubtful cases must return nothing.
std::optional<std::string> SQLiteRideHistory::damageOf(const fs::path& file)
{
    std::error_code error;
    // Looks at the entry itself without following a link. A link to nothing thus counts as present
    // here, and is told apart below by the status of its target.
    const auto entry = fs::symlink_status(file, error);
    if (error || !fs::exists(entry))
        return std::nullopt;
    const auto target = fs::status(file, error);
    if (fs::is_symlink(entry) && !fs::exists(target))
        return std::string("is a link to nothing");
    if (fs::is_directory(target))
        return std::string("is a folder");
    if (fs::is_fifo(target))
        return std::string("is a pipe");
    if (!fs::is_regular_file(target))
        return std::string("is not a file");
    // Only a refused permission counts. Another failure, such as a read-only file system, says
    // nothing about the file itself.
    if (::access(file.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
        return std::string("cannot be read (") + std::strerror(EACCES) + ")";
    try {
        auto probe = SqliteDatabase::open(file);
        // quick_check answers with the single text "ok" for a sound database and with a
        // description of the problem otherwise.
        if (probe.queryText("PRAGMA quick_check") != std::optional<std::string>("ok"))
            return std::string("is not a readable database");
        return std::nullopt;
    } catch (const SqliteError& error) {
        // Other codes, such as a busy database or a failed read, may pass, so they are no ground
        // for giving up the file.
        if (error.primaryCode() == SQLITE_NOTADB || error.primaryCode() == SQLITE_CORRUPT)
            return std::string("is not a database");
        return std::nullopt;
    }
}

// Runs at every open, so each step must do no harm when repeated. The order matters: tables first,
// then the added columns, then the updates and the index that use them.
void SQLiteRideHistory::migrate()
{
    // Every write reaches the disk before it returns; the default rollback journal is kept.
    run("PRAGMA synchronous=FULL");
    run("CREATE TABLE IF NOT EXISTS rides(id TEXT PRIMARY KEY,name TEXT,startMs INTEGER,durationSec INTEGER,avgPower INTEGER,maxPower INTEGER,avgHr INTEGER,distanceKm REAL,tss REAL,status TEXT,dataVersion INTEGER,dataPath TEXT,ftp INTEGER)");
    run("CREATE TABLE IF NOT EXISTS samples(rideId TEXT,elapsedSec INTEGER,targetW INTEGER,powerW INTEGER,cadence REAL,speedKph REAL,hr INTEGER)");
    run("CREATE INDEX IF NOT EXISTS idx_samples_ride ON samples(rideId)");
    // The ride files an empty history's rebuild could not read and has told the rider of.
    run("CREATE TABLE IF NOT EXISTS unreadableRideFiles(name TEXT PRIMARY KEY)");

    // SQLite has no "ADD COLUMN IF NOT EXISTS", and adding a column twice is an error, so the
    // existing names are read first.
    auto addMissing = [this](std::string_view table, const auto& wanted) {
        auto existing = columnNames(table);
        for (const auto& column : wanted) {
            if (std::find(existing.begin(), existing.end(), column[0]) == existing.end())
                run("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column[0]) + " " + std::string(column[1]));
        }
    };
    addMissing("samples", sampleColumns);
    addMissing("rides", rideColumns);

    // A row that predates the simulation column has NULL there, so each row is converted once. The
    // id prefix has 11 characters and the name prefix 13, counted by substr as characters, not
    // bytes: "simulation-7" named "Simulation · Hills" becomes a simulated ride named "Hills". A
    // simulated ride without the name prefix keeps its name.
    run("UPDATE rides SET "
        "simulation = CASE WHEN substr(id,1,11) = ?1 THEN 1 ELSE 0 END, "
        "name = CASE WHEN substr(id,1,11) = ?1 AND substr(name,1,13) = ?2 THEN substr(name,14) ELSE name END "
        "WHERE simulation IS NULL",
        {Value(std::string("simulation-")), Value(std::string("Simulation \u00B7 "))});
    // The lists ask for status "complete", so a row without a status would never appear in them.
    run("UPDATE rides SET status = ?1 WHERE status IS NULL", {Value(std::string("complete"))});
    // The history list reads complete rows newest first; without this it sorts the whole table.
    run("CREATE INDEX IF NOT EXISTS idx_rides_status_start ON rides(status, startMs)");
    run("PRAGMA user_version = 3");
}

std::vector<std::string> SQLiteRideHistory::columnNames(std::string_view table)
{
    std::vector<std::string> names;
    for (const auto& row : query("PRAGMA table_info(" + std::string(table) + ")"))
        if (auto name = textOf(row, "name"))
            names.push_back(*name);
    return names;
}

// Runs one statement and returns all its rows in memory. Values are bound by position, the first
// to parameter 1, and one value may serve several places through ?1.
std::vector<Row> SQLiteRideHistory::query(std::string_view sql, const std::vector<SQLiteValue>& values)
{
    if (!database)
        throw RidePersistenceError::database("Database is closed");
    // Reads the connection's latest error, so it has to be called before another statement runs on
    // the connection.
    auto message = [this] {
        auto text = database->lastErrorMessage();
        return text.empty() ? std::string("Unknown error") : text;
    };
    std::optional<SqliteDatabase::Statement> statement;
    try {
        statement.emplace(database->prepare(sql));
    } catch (const SqliteError&) {
        throw RidePersistenceError::database(message());
    }
    try {
        for (std::size_t i = 0; i < values.size(); ++i) {
            int index = static_cast<int>(i + 1);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::monostate>)
                        statement->bindNull(index);
                    else
                        statement->bind(index, v);
                },
                values[i]);
        }
    } catch (const SqliteError&) {
        throw RidePersistenceError::database("Could not bind database value");
    }
    std::vector<Row> rows;
    try {
        while (statement->step()) {
            Row row;
            for (int c = 0; c < statement->columnCount(); ++c) {
                Value value;
                // NULL, and a blob too, leaves the Value empty, so readers see both as absent.
                switch (statement->type(c)) {
                case SqliteDatabase::ColumnType::integer: value = statement->int64(c); break;
                case SqliteDatabase::ColumnType::real: value = statement->real(c); break;
                case SqliteDatabase::ColumnType::text: value = *statement->text(c); break;
                default: break;
                }
                row[statement->columnName(c)] = std::move(value);
            }
            rows.push_back(std::move(row));
        }
    } catch (const SqliteError&) {
        throw RidePersistenceError::database(message());
    }
    return rows;
}

void SQLiteRideHistory::run(std::string_view sql, const std::vector<SQLiteValue>& values)
{
    // A statement without rows must be done at its first step.
    if (!query(sql, values).empty())
        throw RidePersistenceError::database(database->lastErrorMessage().empty() ? "Unknown error"
                                                                                  : database->lastErrorMessage());
}

// Finds a ride file even after the recordings folder has moved: a stored "/old/ride1" gives
// "ride1" in the present folder if it exists there, else the stored path unchanged. The path
// returned may therefore lead to nothing, and callers have to check.
std::optional<fs::path> SQLiteRideHistory::resolve(const SQLiteValue& storedPath) const
{
    auto* path = std::get_if<std::string>(&storedPath);
    if (!path || path->empty())
        return std::nullopt;
    fs::path stored(*path);
    if (!recordings)
        return stored;
    auto moved = *recordings / stored.filename();
    std::error_code error;
    if (fs::exists(moved, error))
        return moved;
    return stored;
}

// Builds a summary from a full row. Absent figures stay absent, while id, name, start, duration
// and distance fall back to empty or zero.
RideSummary SQLiteRideHistory::summaryOf(const Row& row) const
{
    RideSummary s;
    s.id = textOf(row, "id").value_or("");
    s.name = textOf(row, "name").value_or("");
    auto start = integerOf(row, "startMs");
    // The row holds milliseconds and Date seconds, so 1500 becomes 1.5.
    s.startTime = Date::fromUnix(start ? static_cast<double>(*start) / 1000.0 : 0.0);
    s.duration = static_cast<double>(integerOf(row, "durationSec").value_or(0));
    s.averagePowerWatts = intOf(row, "avgPower");
    s.maxPowerWatts = intOf(row, "maxPower");
    s.averageHeartRateBPM = intOf(row, "avgHr");
    s.distanceKM = numberOf(row, "distanceKm").value_or(0);
    s.tss = numberOf(row, "tss");
    s.routeID = textOf(row, "routeID");
    s.workoutID = textOf(row, "workoutID");
    // An absent value does not equal 1, so NULL reads as not simulated.
    s.isSimulation = integerOf(row, "simulation") == 1;
    s.devices = RideDevice::decode(textOf(row, "devices"));
    s.render = RideRender::decode(textOf(row, "render"));
    // Same range as when a summary is made from records; startRecording() stores the FTP
    // unchecked, so an FTP of 0 is dropped here.
    if (auto ftp = integerOf(row, "ftp"); ftp && *ftp >= 20 && *ftp <= 700)
        s.ftp = static_cast<int>(*ftp);
    s.banded = integerOf(row, "banded") == 1;
    return s;
}

// Enters the ride before it has any figures, as "recording" and awaiting review. REPLACE deletes
// an earlier row with the same id, so columns not named here, such as banded and factsPending,
// start afresh. The twelve values must keep the order of the columns; pendingReview is the literal
// 1.
void SQLiteRideHistory::startRecording(const RecordingRide& ride)
{
    run("INSERT OR REPLACE INTO rides(id,name,startMs,status,dataVersion,dataPath,ftp,routeID,workoutID,simulation,devices,render,pendingReview) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,1)",
        {Value(ride.id), Value(ride.name), Value(ride.startMilliseconds), Value(std::string("recording")),
         Value(std::int64_t {ride.dataVersion}), Value(ride.dataPath), Value(std::int64_t {ride.ftp}), text(ride.routeID),
         text(ride.workoutID), Value(std::int64_t {ride.isSimulation ? 1 : 0}), text(RideDevice::column(ride.devices)),
         text(RideRender::column(ride.render))});
}

// Writes the figures and the status in one statement, so a ride never shows as complete without
// them. The FTP, course, workout, devices, render and review flag stay as the row has them. An id
// without a row changes nothing and raises no error.
void SQLiteRideHistory::finalizeRecording(const std::string& id, const RideSummary& summary)
{
    auto whole = [](std::optional<int> v) { return v ? std::optional<std::int64_t>(*v) : std::nullopt; };
    run("UPDATE rides SET name=?,startMs=?,durationSec=?,avgPower=?,maxPower=?,avgHr=?,distanceKm=?,tss=?,status=? WHERE id=?",
        {Value(summary.name), Value(wholeNumber(summary.startTime.unixSeconds() * 1000.0)),
         Value(wholeNumber(summary.duration)), integer(whole(summary.averagePowerWatts)),
         integer(whole(summary.maxPowerWatts)), integer(whole(summary.averageHeartRateBPM)), Value(summary.distanceKM),
         real(summary.tss), Value(std::string("complete")), Value(id)});
}

// The ride leaves the "recording" state without figures and is no longer up for review.
// factsPending is raised in the same statement as the change, so it is already stored when the
// ride file is written to.
void SQLiteRideHistory::markInterrupted(const std::string& id)
{
    run("UPDATE rides SET status=?,pendingReview=0,factsPending=1 WHERE id=?", {Value(std::string("interrupted")), Value(id)});
    keepFactsInRideFile(id);
}

// Lists the rides whose recording was never closed by finalizeRecording() or markInterrupted(). A
// row without a version counts as version 4, and one without a path gets an empty dataPath, which
// callers must expect.
std::vector<RecordingRide> SQLiteRideHistory::recordingRides()
{
    std::vector<RecordingRide> rides;
    for (const auto& row : query("SELECT id,name,startMs,ftp,dataVersion,dataPath,routeID,workoutID,simulation,devices,render "
                                 "FROM rides WHERE status=?",
                                 {Value(std::string("recording"))})) {
        RecordingRide r;
        r.id = textOf(row, "id").value_or("");
        r.name = textOf(row, "name").value_or("");
        r.startMilliseconds = integerOf(row, "startMs").value_or(0);
        r.ftp = intOf(row, "ftp").value_or(0);
        r.dataVersion = intOf(row, "dataVersion").value_or(4);
        auto resolved = resolve(at(row, "dataPath"));
        r.dataPath = resolved ? resolved->string() : std::string();
        r.routeID = textOf(row, "routeID");
        r.workoutID = textOf(row, "workoutID");
        r.isSimulation = integerOf(row, "simulation") == 1;
        r.devices = RideDevice::decode(textOf(row, "devices"));
        r.render = RideRender::decode(textOf(row, "render"));
        rides.push_back(std::move(r));
    }
    return rides;
}

std::vector<RideSummary> SQLiteRideHistory::listSummaries()
{
    std::vector<RideSummary> summaries;
    for (const auto& row : query("SELECT * FROM rides WHERE status=? ORDER BY startMs DESC", {Value(std::string("complete"))}))
        summaries.push_back(summaryOf(row));
    return summaries;
}

// A ride still recording or interrupted gives nothing, just as an unknown id does.
std::optional<RideSummary> SQLiteRideHistory::summary(const std::string& id)
{
    auto rows = query("SELECT * FROM rides WHERE id=? AND status=?", {Value(id), Value(std::string("complete"))});
    if (rows.empty())
        return std::nullopt;
    return summaryOf(rows.front());
}

// Reads the records from the ride file when it can, else from the samples table. A file that was
// read is final, even if it holds no records.
std::optional<CompletedRide> SQLiteRideHistory::ride(const std::string& id)
{
    auto rows = query("SELECT * FROM rides WHERE id=? AND status=?", {Value(id), Value(std::string("complete"))});
    if (rows.empty())
        return std::nullopt;
    CompletedRide ride;
    ride.summary = summaryOf(rows.front());
    bool unreadable = false;
    if (auto path = resolve(at(rows.front(), "dataPath"))) {
        try {
            ride.records = RideRecorder::read(*path).records;
            return ride;
        } catch (const std::exception&) {
            // An unreadable file falls back to the legacy samples, as a missing one does.
            std::error_code error;
            // Only an entry that is certainly not there counts as missing. A dangling link or a
            // folder that may not be entered counts as unreadable.
            unreadable = fs::symlink_status(*path, error).type() != fs::file_type::not_found;
        }
    }
    Date start = ride.summary.startTime;
    for (const auto& row : query("SELECT * FROM samples WHERE rideId=? ORDER BY elapsedSec ASC", {Value(id)})) {
        RideRecord r;
        r.elapsed = static_cast<double>(integerOf(row, "elapsedSec").value_or(0));
        // Samples hold just the seconds since the start, so a ride begun at 1000 puts elapsed
        // second 5 at 1005.
        r.timestamp = start.addingSeconds(r.elapsed);
        r.targetWatts = intOf(row, "targetW");
        r.sample.powerWatts = intOf(row, "powerW");
        r.sample.heartRateBPM = intOf(row, "hr");
        r.sample.cadenceRPM = numberOf(row, "cadence");
        r.sample.speedKPH = numberOf(row, "speedKph");
        // The table has one speed per sample, which serves for both fields.
        r.sample.trainerSpeedKPH = r.sample.speedKPH;
        auto distance = numberOf(row, "distanceM");
        auto altitude = numberOf(row, "altitudeM");
        auto grade = numberOf(row, "grade");
        auto lat = numberOf(row, "lat");
        auto lon = numberOf(row, "lon");
        // A course point needs all five values. Samples from before these columns were added have
        // NULL in them and get no point.
        if (distance && altitude && grade && lat && lon)
            r.route = RouteSample {*distance, *altitude, *grade, *lat, *lon};
        ride.records.push_back(std::move(r));
    }
    // A file that is there but gives nothing (garbage, a folder, no permission) is said as such,
    // never shown as a ride without samples.
    if (unreadable && ride.records.empty())
        throw MessageError(unreadableDataText);
    return ride;
}

// Gives a path only if something exists there now, since resolve() may return a stored path that
// leads nowhere.
std::optional<fs::path> SQLiteRideHistory::dataURL(const std::string& id)
{
    auto rows = query("SELECT dataPath FROM rides WHERE id=? AND status=?", {Value(id), Value(std::string("complete"))});
    if (rows.empty())
        return std::nullopt;
    auto path = resolve(at(rows.front(), "dataPath"));
    std::error_code error;
    if (!path || !fs::exists(*path, error))
        return std::nullopt;
    return path;
}

void SQLiteRideHistory::deleteRide(const std::string& id)
{
    // Asks for no status, so rides still recording or interrupted can be deleted as well.
    auto rows = query("SELECT dataPath FROM rides WHERE id=?", {Value(id)});
    const auto path = rows.empty() ? std::nullopt : resolve(at(rows.front(), "dataPath"));
    // Without a recordings folder, the folder of the database is the one ride files may be removed
    // from.
    const fs::path folder = recordings ? *recordings : databaseFile.parent_path();
    // The stored path is only data: never remove anything but a ride file of the ride folder. A
    // failed removal keeps the row, so the ride is still there to delete again.
    const bool rideFile = path && RideRecorder::isRideFileIn(folder, *path);
    // The file goes first: if its removal throws, the statements below do not run.
    if (rideFile) {
        RideRecorder::removeRideFile(folder, *path);
        if (betweenRowAndFile)
            betweenRowAndFile(id);
    }
    // Samples go before the ride, so a stop between the two statements leaves a row through which
    // the ride can be deleted again.
    run("DELETE FROM samples WHERE rideId=?", {Value(id)});
    run("DELETE FROM rides WHERE id=?", {Value(id)});
    // Comes after the rows are gone, so a path outside the ride folder cannot keep a ride in the
    // history.
    if (path && !rideFile)
        RideRecorder::removeRideFile(folder, *path); // refuses it, or finds nothing there
}

// Includes rides still recording, since startRecording() sets the flag.
std::set<std::string> SQLiteRideHistory::pendingReviewIDs()
{
    std::set<std::string> ids;
    for (const auto& row : query("SELECT id FROM rides WHERE pendingReview=1"))
        if (auto id = textOf(row, "id"))
            ids.insert(*id);
    return ids;
}

// Applies whatever the status; an unknown id changes no row.
void SQLiteRideHistory::setPendingReview(const std::string& id, bool pending)
{
    run("UPDATE rides SET pendingReview=?,factsPending=1 WHERE id=?", {Value(std::int64_t {pending ? 1 : 0}), Value(id)});
    keepFactsInRideFile(id);
}

std::set<std::string> SQLiteRideHistory::simulationIDs()
{
    std::set<std::string> ids;
    for (const auto& row : query("SELECT id FROM rides WHERE simulation=1"))
        if (auto id = textOf(row, "id"))
            ids.insert(*id);
    return ids;
}

void SQLiteRideHistory::markReal(const std::string& id)
{
    run("UPDATE rides SET simulation=0,factsPending=1 WHERE id=? AND status=?", {Value(id), Value(std::string("complete"))});
    // changes() speaks of the latest statement, so it must be read before another one runs. SQLite
    // counts matched rows even when the value stays the same, so marking a ride real twice is no
    // error.
    if (database->changes() != 1)
        throw RidePersistenceError::database("Ride was not found");
    keepFactsInRideFile(id);
}

// Works only while the ride is recording. Later calls change nothing, raise no error and leave the
// ride file alone.
void SQLiteRideHistory::updateDevices(const std::string& id, const std::vector<RideDevice>& devices)
{
    run("UPDATE rides SET devices=?,factsPending=1 WHERE id=? AND status=?",
        {text(RideDevice::column(devices)), Value(id), Value(std::string("recording"))});
    if (database->changes() == 1)
        keepFactsInRideFile(id);
}

// Also for recording rides only, but it writes the row alone: factsPending is not raised.
void SQLiteRideHistory::updateRender(const std::string& id, const RideRender& render)
{
    run("UPDATE rides SET render=? WHERE id=? AND status=?",
        {text(RideRender::column(render)), Value(id), Value(std::string("recording"))});
}

// Must come before finalizeRecording(), after which the status no longer matches and the call does
// nothing.
void SQLiteRideHistory::markBanded(const std::string& id)
{
    run("UPDATE rides SET banded=1 WHERE id=? AND status=?", {Value(id), Value(std::string("recording"))});
}

} // namespace tarvik
