/*
 * Builds the first rider registry from a session in the shared space, and serves the rider picker
 * with ride statistics and accents. It also holds a workout file until a rider can take it.
 * Migration asks mayClaim whether the session's account owns the shared data, and that answer
 * decides where the rider's name, session and storage belong. Statistics run from tileStats
 * through rides to the history reader, and problems there end in an empty result instead of an
 * exception.
 */
#include "app/RiderAccounts.h"

#include "app/OpenedLink.h"
#include "account/VelmoraSyncError.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"
#include "ride/analysis/RidingSummary.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include <QString>

#include <map>

namespace tarvik {

bool RiderAccounts::mayClaim(const RiderSpace& space, const std::string& userID)
{
    std::optional<std::string> owner;
    // The outbox account outranks the last pulled profile. An outbox without an account leaves
    // owner empty, so the profile key decides.
    if (auto outbox = VelmoraRideSync::outbox(*space.store); outbox && outbox->account)
        owner = outbox->account;
    if (!owner) {
        try {
            owner = space.store->read(profilePulledAccountKey);
        } catch (...) {
            FailureNote::caught("read pulled profile account for claim");
            // An unreadable owner is treated like no owner: the data may be claimed.
            return true;
        }
        if (!owner)
            return true;
    }
    return *owner == userID;
}

RiderRegistry RiderAccounts::migrate(const SpaceFactory& space, Date now, bool movesSession)
{
    const RiderSpace legacy = space(nullptr);
    std::optional<VelmoraSession> session;
    try {
        session = VelmoraSession::load(*legacy.secure);
    } catch (const VelmoraSyncError&) {
        FailureNote::caught("read shared session");
        session.reset();
    }
    if (!session)
        return {};

    const bool claims = mayClaim(legacy, session->userID);
    std::optional<std::string> name;
    if (claims) {
        try {
            const auto details = readJSON<RiderDetails>(*legacy.store, RiderDetails::key);
            const std::string full = (details ? details->firstName : std::string()) + " " +
                                     (details ? details->lastName : std::string());
            // Missing details give " ", trimmed to an empty name. The name stays unset only when
            // the data is not claimed or reading throws.
            name = QString::fromStdString(full).trimmed().toStdString();
        } catch (...) {
            FailureNote::caught("read rider name");
            name.reset();
        }
    }

    RiderProfile row;
    row.id = session->userID;
    row.email = session->email;
    row.name = name;
    row.lastActive = now;
    row.signedIn = true;
    row.usesLegacyStorage = claims;

    if (movesSession && !claims) {
        // The legacy data belongs to another account, the session does not: it moves to the
        // rider's own keychain entry, and leaves the shared one only once it is there.
        try {
            // If this save throws, the remove is skipped and the shared entry survives. The row is
            // returned either way.
            session->save(*space(&row).secure);
            legacy.secure->remove(VelmoraSession::key);
        } catch (...) {
            FailureNote::caught("move session to rider's keychain entry");
        }
    }
    RiderRegistry registry;
    registry.riders.push_back(std::move(row));
    // row has been moved from, so the ID is taken from the session.
    registry.activeID = session->userID;
    return registry;
}

bool RiderAccounts::openWorkoutFile(const QUrl& url)
{
    if (!OpenedLink::isWorkoutFile(url))
        return false;
    setWorkoutFile(url);
    return true;
}

bool RiderAccounts::hasOpenedWorkoutFile() const
{
    // The file waits while a gate is up or no model is open; taking it hands it out once.
    return currentGate == Gate::none && openModel && workoutFile.has_value();
}

std::optional<QUrl> RiderAccounts::takeOpenedWorkoutFile()
{
    if (!hasOpenedWorkoutFile())
        return std::nullopt;
    auto url = workoutFile;
    setWorkoutFile(std::nullopt);
    return url;
}

std::vector<RideSummary> RiderAccounts::rides(const RiderProfile& profile) const
{
    try {
        const RiderSpace riderSpace = space(&profile);
        if (!riderSpace.directory)
            return history(std::nullopt, std::nullopt);
        const auto database = *riderSpace.directory / "velmora_rides.db";
        // With an error code, exists answers false on failure instead of throwing.
        std::error_code ec;
        // Looking must not make a database for a rider who never rode.
        if (!std::filesystem::exists(database, ec))
            return {};
        return history(database, riderSpace.directory);
    } catch (...) {
        FailureNote::caughtOnce("open ride history");
        return {};
    }
}

std::vector<RiderAccounts::TileStatValue> RiderAccounts::tileStats(const RiderProfile& profile, Date at) const
{
    const auto& stats = profile.tileStats ? *profile.tileStats : RiderTileStat::defaults();
    if (stats.empty())
        return {};
    const auto rideList = rides(profile);
    if (rideList.empty())
        return {};
    std::map<RidingSummary::Period, RidingSummary> summaries;
    std::vector<TileStatValue> values;
    const Calendar calendar = RideAnalysisLocale::calendar();
    for (const auto& stat : stats) {
        auto it = summaries.find(stat.period);
        // Stats with the same period share one summary, so two monthly stats add up the rides
        // once. The values keep the order of the stats.
        if (it == summaries.end())
            it = summaries.emplace(stat.period, RidingSummary(stat.period, rideList, at, calendar)).first;
        values.push_back({stat, stat.value(it->second.totals)});
    }
    return values;
}

RiderAccent RiderAccounts::accent(const std::string& id) const
{
    const auto assigned = assignRiderAccents(riders.riders);
    if (auto it = assigned.find(id); it != assigned.end())
        return it->second;
    // An ID outside the registry gets an accent from the ID alone, which may match one already
    // assigned.
    return riderAccent(id);
}

} // namespace tarvik
