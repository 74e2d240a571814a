/*
 * Builds the nearby riders panel as plain values: its rows, the emote strip and the flight of an
 * emote just sent. A repeating timer, the friends store's signals and actions such as a pick lead
 * to refresh, which hands the current ride and time to update; that compares the new values with
 * the stored ones and signals only differences. A pick narrows the target from everyone to one
 * rider. A send is noticed through the emote log's signal, which starts the flight and drops the
 * pick.
 */
#include "ride/hud/live/DeskNearbyRidersModel.h"

#include "account/RiderDetails.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/hud/live/RideEmoteStripLayout.h"
#include "social/friends/FriendsStore.h"
#include "world_session/live/RideSocial.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Empty for a missing, malformed or unknown code; rowValue then falls back to the raw code, if
// there is one, for the flag's tooltip.
QString countryName(const std::optional<std::string>& code)
{
    if (!code || !RiderDetails::isCountryCode(*code))
        return {};
    const auto territory = QLocale::codeToTerritory(text(*code));
    if (territory == QLocale::AnyTerritory)
        return {};
    return QLocale::territoryToString(territory);
}

} // namespace

DeskNearbyRidersModel::DeskNearbyRidersModel(Sources s, Scheduler& sch, QObject* parent)
    : QObject(parent), sources(std::move(s)), scheduler(sch)
{
    if (sources.social) {
        connect(&sources.social->session().emotes(), &RideEmoteLog::sentChanged, this,
                &DeskNearbyRidersModel::closeAfterSend);
    }
    if (sources.friends) {
        for (auto signal : {&FriendsStore::friendsChanged, &FriendsStore::requestsChanged,
                            &FriendsStore::requestedChanged, &FriendsStore::signedInChanged})
            connect(sources.friends, signal, this, &DeskNearbyRidersModel::refresh);
    }
    // The regular pass picks up what no connected signal reports, such as changed gaps, a cheer
    // running out or new activity by the rider.
    ticker = scheduler.every(
        refreshSeconds, [this] { refresh(); }, true);
}

DeskNearbyRidersModel::~DeskNearbyRidersModel() = default;

QString DeskNearbyRidersModel::title() const
{
    return text(sources.title ? localizedText(*sources.title) : localizedText("Nearby"));
}

void DeskNearbyRidersModel::toggleCollapsed()
{
    // Collapsing withholds the strip and the flight in update; the rows and the count are still
    // kept up to date.
    isCollapsed = !isCollapsed;
    emit collapsedChanged();
    refresh();
}

// Returns whether there was a pick to drop.
bool DeskNearbyRidersModel::clearTarget()
{
    if (!picked)
        return false;
    picked.reset();
    refresh();
    return true;
}

void DeskNearbyRidersModel::befriend(const QString& rowID)
{
    for (const NearbyRiderRow& row : current) {
        if (text(row.id()) != rowID)
            continue;
        // A cell that acts implies that the friends store and the row's userID are set, as
        // friendCell returns an empty one otherwise; both are dereferenced below without another
        // check.
        const DeskNearbyFriendCell cell = friendCell(row);
        if (!cell.acts())
            return;
        // The store's own state redraws the cell: after a request it reads as sent at once.
        if (cell.kind == QLatin1String("incoming"))
            sources.friends->acceptRequest(text(*row.userID));
        else
            sources.friends->sendRequest(text(*row.userID));
        // The store's signals lead to refresh, which rebuilds `current`, so the loop must not go
        // on after a request.
        return;
    }
}

DeskNearbyFriendCell DeskNearbyRidersModel::friendCell(const NearbyRiderRow& row) const
{
    if (!sources.friends || !sources.friends->signedIn() || !row.userID)
        return {};
    const std::string& name = row.name;
    switch (sources.friends->relation(*row.userID)) {
    case FriendsStore::Relation::you: return {};
    case FriendsStore::Relation::friend_:
        return {QStringLiteral("friend"), text(localizedText("Friend"))};
    case FriendsStore::Relation::requested:
        return {QStringLiteral("requested"), text(localizedText("Friend request sent"))};
    case FriendsStore::Relation::incoming:
        return {QStringLiteral("incoming"), text(localizedText("Accept %@'s friend request", name))};
    case FriendsStore::Relation::none:
        return {QStringLiteral("none"), text(localizedText("Add %@ as a friend", name))};
    }
    return {};
}

void DeskNearbyRidersModel::sendNow(int position)
{
    // Brings the rows and the pick up to date first, since send takes its recipients from both.
    refresh();
    send(position);
}

void DeskNearbyRidersModel::pick(const QString& rowID)
{
    if (!sources.social)
        return;
    for (const NearbyRiderRow& row : current) {
        // The rider's own row has no riderID and so cannot be picked.
        if (text(row.id()) != rowID || !row.riderID)
            continue;
        flying.reset();
        flightEnd.cancel();
        const EmoteTarget rider = EmoteTarget::riderWithID(*row.riderID);
        // Picking the same rider again closes the pick.
        if (picked == rider)
            picked.reset();
        else
            picked = rider;
        // This rebuilds `current`, so `row` must not be used afterwards and the loop has to end.
        // It may also drop the pick again, which is why the callback checks for it.
        refresh();
        if (picked && sources.targetPicked)
            sources.targetPicked();
        return;
    }
}

void DeskNearbyRidersModel::send(int position)
{
    // Positions count from 0, while the button tooltips show them from 1.
    if (!sources.social || position < 0 || position >= static_cast<int>(allRideEmotes.size()))
        return;
    const EmoteTarget target = picked.value_or(EmoteTarget::everyone());
    // A refused send (not connected, too soon, nobody left) changes nothing here.
    sources.social->session().sendEmote(allRideEmotes[position], target.ids(current));
}

// Whether the strip stays away after a send. It compares the rider's last activity, not the
// present time, with the next allowed send: if that is second 100, activity at 99 keeps the strip
// hidden and activity at 100 brings it back. Time passing alone does not.
bool DeskNearbyRidersModel::resting(const std::vector<uint32_t>& ids, bool single, Date lastActivity) const
{
    if (!sources.social)
        return false;
    Date next = sources.social->session().emotes().nextSend(ids);
    // A send to everyone also waits for the running flight to end; a single recipient does not.
    if (!single && flying)
        next = std::max(next, flying->sent.at.addingSeconds(flightSeconds));
    return lastActivity < next;
}

void DeskNearbyRidersModel::closeAfterSend()
{
    if (!sources.social || !sources.social->session().emotes().sent())
        return;
    const RideEmoteLog::Sent sent = *sources.social->session().emotes().sent();
    // The pick still tells whom the emote went to, so it has to be read before it is reset below.
    const EmoteTarget target = picked.value_or(EmoteTarget::everyone());
    const auto anchor = RideEmoteStripLayout::center(target, current);
    // The flight starts at the pressed button: the strip's top, held at stripMinY just as update
    // places it, plus the button's centre within the strip. Without an anchor row a fixed height
    // below stripMinY stands in.
    const double from = !anchor ? stripMinY + RideEmoteStripLayout::stripLift
                                : std::max(stripMinY, *anchor - RideEmoteStripLayout::stripLift) + RideEmoteStripLayout::buttonCenter(position(sent.emote));
    flying = Outgoing {sent, from, target.isEveryone()};
    picked.reset();
    flightEnd = scheduler.after(flightSeconds, [this, sent] {
        // Comparing the send keeps a timer started for an earlier emote from ending a newer
        // flight.
        if (flying && flying->sent == sent) {
            flying.reset();
            refresh();
        }
    });
    refresh();
}

DeskNearbyRiderLine DeskNearbyRidersModel::rowValue(const NearbyRiderRow& row, bool isPicked,
                                                    const std::optional<RideEmoteLog::Received>& cheer) const
{
    // A row without a riderID is the rider's own.
    const bool own = !row.riderID;
    DeskNearbyRiderLine v;
    v.id = text(row.id());
    v.own = own;
    v.name = text(row.name);
    v.picked = isPicked;
    v.rookie = row.rookie;
    v.rookieLabel = text(NearbyRiderRow::rookieLabel());
    v.flag = row.country && RiderDetails::isCountryCode(*row.country) && sources.flag ? sources.flag(*row.country)
                                                                                      : QString();
    v.flagTooltip = row.country ? (countryName(row.country).isEmpty() ? text(*row.country) : countryName(row.country))
                                : QString();
    v.gap = own ? QString() : text(NearbyRiderRow::signedDistance(row.gap));
    const QString wkg = row.wattsPerKG ? text(RideStat::decimal(*row.wattsPerKG, 1)) : QString();
    v.wkg = row.wattsPerKG ? wkg : QStringLiteral("\u2014");
    // The first match wins: a picked rider who has just cheered gets "picked", though the cheer's
    // glyph still shows.
    v.background = QLatin1String(isPicked ? "picked" : own ? "own"
                                                   : cheer ? "cheer"
                                                           : "none");
    v.cheerGlyph = cheer ? text(RideEmoteStripLayout::glyph(cheer->emote)) : QString();
    // The time received makes a repeat of the same emote a different value, so the row counts as
    // changed.
    v.cheerKey = cheer ? cheer->at.secondsSinceReferenceDate() : 0.0;
    v.cheerTooltip = cheer ? text(row.name + ": " + label(cheer->emote)) : QString();
    QString spoken;
    if (cheer)
        spoken += text(row.name + ": " + label(cheer->emote) + ", ");
    spoken += text(row.name) + ", ";
    if (row.rookie)
        spoken += text(NearbyRiderRow::rookieLabel()) + ", ";
    spoken += countryName(row.country) + ", " + text(row.spokenPlace()) + ", ";
    spoken += row.wattsPerKG ? text(localizedText("%@ watts per kilogram", wkg.toStdString()))
                             : text(localizedText("power unavailable"));
    v.accessibleName = spoken;
    v.actionName = text(isPicked ? localizedText("Close emotes") : localizedText("Send an emote"));
    v.friendCell = friendCell(row);
    return v;
}

void DeskNearbyRidersModel::refresh()
{
    const Ride ride = sources.ride ? sources.ride() : Ride {};
    update(ride, scheduler.clock().now());
}

// One full pass. The order matters: the rows come first, then the pick is checked, because row
// marks, strip target and recipients all depend on both.
void DeskNearbyRidersModel::update(const Ride& ride, Date now)
{
    stripMinY = ride.stripMinY;
    current.clear();
    if (sources.social && ride.localDistance && !ride.hidesPanel) {
        current = sources.social->nearbyRows(ride.loopLength, *ride.localDistance, ride.ownCountry, ride.ownEffort,
                                             picked ? picked->rider : std::nullopt, now, ride.drawnBehindSeconds);
    } else if (!sources.social && sources.rows) {
        current = sources.rows(now);
    }
    // Hiding the controls drops the pick; so does the picked rider leaving the shared world.
    if (picked && !ride.stripShown)
        picked.reset();
    if (picked && picked->rider && sources.social) {
        const auto& riders = sources.social->session().riders();
        // Looks among the session's riders rather than the rows, so a picked rider who is merely
        // not listed stays picked.
        if (std::none_of(riders.begin(), riders.end(), [&](const WorldRemoteRider& r) { return r.id == *picked->rider; }))
            picked.reset();
    }

    QList<DeskNearbyRiderLine> values;
    for (const NearbyRiderRow& row : current) {
        // The riderID test comes first because two empty optionals compare equal, which would mark
        // the own row for a target without a rider.
        const bool isPicked = row.riderID && picked && picked->rider == row.riderID;
        std::optional<RideEmoteLog::Received> cheer;
        if (sources.social && row.riderID) {
            const auto& received = sources.social->session().emotes().received();
            if (const auto found = received.find(*row.riderID);
                found != received.end() && now.secondsSince(found->second.at) < cheerSeconds)
                cheer = found->second;
        }
        values.push_back(rowValue(row, isPicked, cheer));
    }
    const int riders = sources.social ? sources.social->session().riderCount() : 0;
    // With a session, the larger of its rider count and the rows less one: 3 riders and 6 rows
    // give 5, and with neither the result is 0, not -1. Rows from the plain source count in full.
    const int newCount = !sources.social && sources.rows ? static_cast<int>(current.size())
                                                         : std::max(riders, static_cast<int>(current.size()) - 1);
    // Told only once everything is worked out: a listener may move the strip's highest place and
    // refresh the panel from inside, which must not be undone by this older pass.
    const bool rowsDiffer = values != shownRows || newCount != count;
    if (rowsDiffer) {
        shownRows = values;
        count = newCount;
    }

    DeskEmoteStrip newStrip;
    const EmoteTarget target = picked.value_or(EmoteTarget::everyone());
    if (!isCollapsed && ride.stripShown && sources.social && !current.empty()) {
        const std::vector<uint32_t> ids = target.ids(current);
        const auto anchor = RideEmoteStripLayout::center(target, current);
        // The strip needs a row to stand beside and at least one recipient, and it stays hidden
        // while sending rests.
        if (anchor && !ids.empty() && !resting(ids, !target.isEveryone(), ride.lastActivity)) {
            const std::string recipient = RideEmoteStripLayout::recipient(target, current);
            newStrip.visible = true;
            newStrip.x = RideEmoteStripLayout::stripOffsetX;
            // Lifted above the anchor but never higher than stripMinY: if the lifted place were 40
            // and the minimum 50, it would stand at 50.
            newStrip.y = std::max(*anchor - RideEmoteStripLayout::stripLift, ride.stripMinY);
            newStrip.key = target.isEveryone() ? QStringLiteral("everyone") : QStringLiteral("rider-%1").arg(*target.rider);
            for (const RideEmote e : allRideEmotes) {
                newStrip.buttons.push_back({
                    text(RideEmoteStripLayout::glyph(e)),
                    text(localizedText("%@ to %@ (%lld)", label(e), recipient, static_cast<long long>(position(e) + 1))),
                    text(localizedText("%@ to %@", label(e), recipient)),
                });
            }
        }
    }
    DeskEmoteFlight newFlight;
    if (!isCollapsed && flying) {
        // The destination is looked up in each pass, so it follows a recipient's row that moves,
        // while the start stays where the send put it. If no place is found the flight is hidden,
        // but `flying` remains until its timer ends.
        if (const auto to = RideEmoteStripLayout::sentCenter(flying->sent.to, flying->toEveryone, current)) {
            newFlight.visible = true;
            newFlight.glyph = text(RideEmoteStripLayout::glyph(flying->sent.emote));
            newFlight.from = flying->from;
            newFlight.to = *to;
            newFlight.x = RideEmoteStripLayout::stripOffsetX;
            newFlight.key = flying->sent.at.secondsSinceReferenceDate();
            newFlight.tooltip = text(localizedText("Sent %@", label(flying->sent.emote)));
        }
    }
    // Strip and flight share one signal, so a change in either announces both.
    const bool stripDiffers = newStrip != stripValue || newFlight != flight;
    if (stripDiffers) {
        stripValue = newStrip;
        flight = newFlight;
    }
    // From here on only the local flags are read. A listener may refresh from inside and replace
    // the stored values; the second signal then announces whatever is stored by that time.
    if (rowsDiffer)
        emit rowsChanged();
    if (stripDiffers)
        emit stripChanged();
}

} // namespace tarvik
