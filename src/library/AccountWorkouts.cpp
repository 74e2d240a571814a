/*
 * Syncs two local workout stores with a single account path. Edits go up first, created before
 * imported, and rows come down only if neither push was deferred. The rows are then split by kind
 * into two lists, and each list is merged into its store in one call. Both merges come last, so
 * any earlier exit or exception leaves the stores unmerged.
 */
#include "library/AccountWorkouts.h"

#include "foundation/JsonError.h"
#include "foundation/FailureNote.h"
#include "training/ZWOCodec.h"

#include <QLoggingCategory>

#include <set>

Q_DECLARE_LOGGING_CATEGORY(userWorkoutsLog)

namespace tarvik::AccountWorkouts {

// The parameters are taken by value because the coroutine suspends: its frame then owns them,
// whereas references could dangle once the caller has moved on.
QCoro::Task<> sync(LocalUserWorkoutsRepository created, LocalImportedWorkoutsRepository imported,
                   std::shared_ptr<VelmoraClient> client, VelmoraSession session, bool pull, Date now)
{
    const QString path = QString::fromLatin1(accountPath);
    auto step5 = client->pushRows(
        path, LocalUserWorkoutsRepository::editsKey, created.store(), created.ids(), session,
        [created](const std::string& id) { return created.body(id); }, now);
    const auto createdPush = co_await step5;
    // Ends the whole sync: the imported edits are not tried and nothing is fetched.
    if (createdPush == VelmoraClient::RowsPush::deferred)
        co_return;
    auto step6 = client->pushRows(
        path, LocalImportedWorkoutsRepository::editsKey, imported.store(), imported.ids(), session,
        [imported](const std::string& id) { return imported.body(id); }, now);
    const auto importedPush = co_await step6;
    if (importedPush == VelmoraClient::RowsPush::deferred)
        co_return;
    const bool conflicted = createdPush == VelmoraClient::RowsPush::conflicted ||
                            importedPush == VelmoraClient::RowsPush::conflicted;
    if (!pull && !conflicted)
        co_return;

    auto step7 = client->optionalGet(path, session);
    const auto reply = co_await step7;
    if (!reply)
        co_return;
    const Json& envelope = reply->json();
    const Json& rows = json::get<Json>(envelope, "workouts");
    // A reply of the wrong shape throws here and is not taken for an account without workouts.
    if (!rows.is_array())
        throw JsonError("Expected an array but found " + json::typeName(rows) + ".", "workouts");

    std::vector<AccountWorkoutRow> createdRows;
    std::vector<AccountWorkoutRow> importedRows;
    // Ids of rows that could not be read. Say the row with id "w1" throws in `fromJson`: "w1" goes
    // in here, and further down the local "w1" joins the merge list, so the merge still sees that
    // id.
    std::set<std::string> unreadable;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        AccountWorkoutRow row;
        try {
            row = AccountWorkoutRow::fromJson(rows[i]);
        } catch (const JsonError& error) {
            // One row the app cannot read must not cost the rider the others, nor its own local copy.
            qCInfo(userWorkoutsLog, "Skipping account workout row %zu: %s", i, error.description().c_str());
            // Only a string id can be matched to a local copy; without one the row is simply
            // dropped.
            if (rows[i].is_object() && rows[i].contains("id") && rows[i]["id"].is_string())
                unreadable.insert(rows[i]["id"].get<std::string>());
            continue;
        }
        try {
            // The parse is purely a check and its result is discarded. A row that fails it is
            // skipped without entering `unreadable`, so no local copy takes its place in the list.
            ZWOCodec::parse(row.content);
        } catch (const std::exception&) {
            FailureNote::caughtOnce("parse account workout");
            continue;
        }
        if (row.kind == "created")
            createdRows.push_back(std::move(row));
        else if (row.kind == "imported")
            importedRows.push_back(std::move(row));
    }
    // An unreadable row stands for the local copy of its id, which therefore stays as it is.
    for (const auto& entry : created.entries())
        if (unreadable.contains(entry.id))
            createdRows.push_back({entry.id, "created", std::nullopt, entry.content,
                                   std::string(toString(entry.visibility)), entry.remoteId});
    for (const auto& entry : imported.entries())
        if (unreadable.contains(entry.id))
            importedRows.push_back({entry.id, "imported", entry.filename, entry.content, std::nullopt, std::nullopt});
    created.merge(createdRows);
    imported.merge(importedRows);
}

} // namespace tarvik::AccountWorkouts
