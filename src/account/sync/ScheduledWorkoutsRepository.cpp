/*
 * Keeps the schedule list as one JSON value that each change reads, edits and writes back whole,
 * then notes the changed id in the edits ledger. Syncing pushes those edits with row bodies built
 * from the stored list, and may then fetch the account's rows and merge them into it. Every write
 * goes through one private method, which also raises the plan revision. The struct holds no list
 * of its own, so copies with the same store see the same data.
 */
#include "account/sync/ScheduledWorkoutsRepository.h"

#include "account/client/VelmoraClient.h"
#include "account/sync/PlanChanges.h"
#include "foundation/DamagedRecord.h"
#include "foundation/Error.h"
#include "foundation/JsonError.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/Uuid.h"
#include "training/AccountEdits.h"
#include "training/CalendarDay.h"
#include "training/ZWOCodec.h"

#include <QLoggingCategory>

#include <map>
#include <set>

Q_LOGGING_CATEGORY(scheduledLog, "tarvik.startup")

namespace tarvik {

std::vector<ScheduledWorkout> ScheduledWorkoutsRepository::load() const
{
    // Outside the try, and only JSON errors are caught below, so a failing store throws to the
    // caller instead of looking like an empty list.
    const std::optional<std::string> text = store->read(key);
    if (!text || text->empty())
        return {};
    try {
        return json::fromJson<std::vector<ScheduledWorkout>>(json::decode(*text));
    } catch (const JsonError& error) {
        // Set aside with its ledger, whose edits would otherwise reach the account as deletions;
        // the account's rows come back with the next sync.
        if (const auto ledger = store->read(editsKey))
            DamagedRecord::keep(*store, editsKey, *ledger);
        DamagedRecord::setAside(*store, key, *text, damagedText, error.description());
        return {};
    }
}

void ScheduledWorkoutsRepository::write(const std::vector<ScheduledWorkout>& list) const
{
    writeJSON(*store, key, list);
    // Reached only when the write did not throw, so pages do not reload for a change that was not
    // stored.
    PlanChanges::note();
}

ScheduledWorkout ScheduledWorkoutsRepository::schedule(const CatalogWorkout& workout, Date day,
                                                       const Calendar& calendar) const
{
    ScheduledWorkout entry {"scheduled-" + Uuid::random().toString(), calendar.startOfDay(day), workout.id,
                            workout.author, ZWOCodec::encode(workout.workout)};
    auto list = load();
    list.push_back(entry);
    write(list);
    // Noted after the list is stored. The other way round, a failed write would leave an edit
    // whose row cannot be found, and a missing row stands for a deletion.
    AccountEdits::note(entry.id, editsKey, *store, clock->now());
    return entry;
}

std::optional<std::string> ScheduledWorkoutsRepository::scheduleReportingError(const CatalogWorkout& workout,
                                                                               Date day) const
{
    try {
        // Monday as first weekday has no bearing here, since only the start of the day is used.
        schedule(workout, day, Calendar::systemLocal(2));
        return std::nullopt;
    } catch (const std::exception& error) {
        return "Could not schedule. " + describe(error);
    }
}

void ScheduledWorkoutsRepository::remove(const std::string& id) const
{
    auto list = load();
    std::erase_if(list, [&](const ScheduledWorkout& entry) { return entry.id == id; });
    write(list);
    AccountEdits::note(id, editsKey, *store, clock->now());
}

void ScheduledWorkoutsRepository::removePlans(const std::string& workoutID, Date from, const Calendar& calendar) const
{
    const Date start = calendar.startOfDay(from);
    // Walks the list as it was loaded once, so the rewrites made by each removal do not disturb
    // the loop. Each removal is stored and noted by itself: if one throws, those before it stay
    // done. Earlier days keep their schedules.
    for (const auto& entry : load())
        if (entry.workoutID == workoutID && entry.date >= start)
            remove(entry.id);
}

std::optional<Json> ScheduledWorkoutsRepository::rowBody(const std::string& id, const Calendar& calendar) const
{
    for (const auto& entry : load()) {
        if (entry.id != id)
            continue;
        Json body = Json::object();
        // The account takes the day as text such as "2026-10-25", not the stored seconds, and
        // spells the key "workoutId" where the local list has "workoutID".
        body["date"] = CalendarDay::string(entry.date, calendar);
        body["workoutId"] = entry.workoutID;
        // Sent as an explicit null when absent, while the local JSON leaves the key out.
        body["author"] = entry.author ? Json(*entry.author) : Json(nullptr);
        body["content"] = entry.content;
        return body;
    }
    return std::nullopt;
}

QCoro::Task<> ScheduledWorkoutsRepository::sync(std::shared_ptr<VelmoraClient> client, VelmoraSession session, bool pull,
                                                Calendar calendar) const
{
    // The coroutine can outlive the object it was called on, so it works on a copy that shares the
    // store and clock. The parameters are taken by value for the same reason.
    const ScheduledWorkoutsRepository self = *this;
    std::vector<std::string> ids;
    for (const auto& entry : self.load())
        ids.push_back(entry.id);

    auto step3 = client->pushRows(
        QString::fromLatin1(accountPath), editsKey, self.store, ids, session,
        [self, calendar](const std::string& id) { return self.rowBody(id, calendar); }, self.clock->now());
    const auto pushed = co_await step3;
    // A conflict pulls even when `pull` is false. A deferred push does not pull even when it is
    // true.
    const bool pullNow = pushed == VelmoraClient::RowsPush::conflicted ||
                         (pull && pushed != VelmoraClient::RowsPush::deferred);
    if (!pullNow)
        co_return;

    auto step4 = client->optionalGet(QString::fromLatin1(accountPath), session);
    const auto reply = co_await step4;
    // No reply leaves the stored list as it is.
    if (!reply)
        co_return;
    const Json& envelope = reply->json();
    const Json& rows = json::get<Json>(envelope, "scheduled");
    // Throws before anything is written, so a malformed reply cannot replace the list.
    if (!rows.is_array())
        throw JsonError("Expected an array but found " + json::typeName(rows) + ".", "scheduled");

    std::vector<std::pair<std::string, ScheduledWorkout>> server;
    // Rows the app cannot read keep their local copy: the account still holds them.
    std::set<std::string> unreadable;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            const Json& row = rows[i];
            ScheduledWorkout entry {json::get<std::string>(row, "id"), Date(), json::get<std::string>(row, "workoutId"),
                                    json::getOptional<std::string>(row, "author"), json::get<std::string>(row, "content")};
            const auto day = CalendarDay::parse(json::get<std::string>(row, "date"), calendar);
            if (!day)
                continue;
            entry.date = *day;
            // The pair builds its first member before its second, so the id is copied before the
            // entry is moved from.
            server.emplace_back(entry.id, std::move(entry));
        } catch (const JsonError& error) {
            // One row the app cannot read must not cost the rider the others.
            qCInfo(scheduledLog, "Skipping scheduled workout row %zu: %s", i, error.description().c_str());
            // The row may not be an object at all, and without a text id there is no local entry
            // to match it with.
            if (rows[i].is_object() && rows[i].contains("id") && rows[i]["id"].is_string())
                unreadable.insert(rows[i]["id"].get<std::string>());
        }
    }

    // The ledger and the list are read only now, after the last wait, so schedules changed while
    // the requests ran take part in the merge.
    AccountEdits ledger = readJSON<AccountEdits>(*self.store, editsKey).value_or(AccountEdits {});
    // Added to this copy for the merge only; the ledger is not written back here.
    ledger.localOnly.insert(unreadable.begin(), unreadable.end());
    std::vector<std::pair<std::string, ScheduledWorkout>> local;
    for (auto& entry : self.load())
        local.emplace_back(entry.id, std::move(entry));
    std::vector<ScheduledWorkout> merged;
    for (auto& [id, entry] : ledger.merge(local, server))
        merged.push_back(std::move(entry));
    // Raises the plan revision even when the merge changed nothing.
    self.write(merged);
}

} // namespace tarvik
