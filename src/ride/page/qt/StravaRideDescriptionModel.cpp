/*
 * Joins three sources into one Strava card: the account sync's live export state, the settings
 * read from the backend, and the rider's unsaved draft. Getters compute from these on each call,
 * and `changed` tells bindings to read again. `load` fills the saved choice that `isVisible` and
 * `commit` build on. The coroutines hold the sync by shared pointer and the model by a guarded
 * pointer, so the model may be destroyed while they are suspended.
 */
#include "ride/page/qt/StravaRideDescriptionModel.h"

#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/page/qt/RideConnectedApps.h"
#include "ride/page/qt/RideSyncReadings.h"
#include "foundation/Sleep.h"
#include "foundation/FailureNote.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"

#include <QPointer>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

StravaRideDescriptionModel::StravaRideDescriptionModel(std::shared_ptr<VelmoraRideSync> sync,
                                                       std::shared_ptr<VelmoraClient> backend, Ride r,
                                                       std::string website, QObject* parent)
    : QObject(parent), account(std::move(sync)), client(std::move(backend)), ride(std::move(r)), site(std::move(website))
{
    // Without an account nothing is connected, and the getters fall back to empty or false.
    if (auto* s = account.get()) {
        for (auto signal : {&VelmoraRideSync::sessionChanged, &VelmoraRideSync::stravaExportsChanged,
                            &VelmoraRideSync::sendingToStravaChanged})
            connect(s, signal, this, &StravaRideDescriptionModel::changed);
        connect(&s->connections(), &IntegrationConnections::snapshotChanged, this, &StravaRideDescriptionModel::changed);
    }
}

QStringList StravaRideDescriptionModel::previewLines() const
{
    std::optional<std::string> reported;
    if (account) {
        if (auto found = account->stravaExports().find(ride.id); found != account->stravaExports().end())
            reported = found->second.description;
    }
    QStringList out;
    for (const auto& line : StravaRideDescription::previewLines(reported, ride.courseName, site))
        out << q(line);
    return out;
}

void StravaRideDescriptionModel::setOn(bool on)
{
    // Setting the current value again emits nothing, which keeps two-way bindings from looping.
    if (on == description.isOn())
        return;
    description.setOn(on);
    emit changed();
}

bool StravaRideDescriptionModel::isVisible() const
{
    // `saved` is set by a successful `load`, so the section stays hidden until the account's
    // choice is known.
    return account && account->session() && account->stravaConnected() == true && description.saved.has_value();
}

bool StravaRideDescriptionModel::awaitingUpload() const
{
    // An unread `auto_` is not equal to false, so an unknown setting still counts as waiting; only
    // a known "off" rules it out. A send in progress is no longer waiting.
    if (!account || auto_ == false || account->sendingToStrava().count(ride.id) > 0)
        return false;
    const auto found = account->stravaExports().find(ride.id);
    return found == account->stravaExports().end() || found->second.status == VelmoraStravaExport::Status::notUploaded;
}

StravaRideCard StravaRideDescriptionModel::card() const
{
    if (!account)
        return {};
    const StravaRideState state = RideSyncReadings::strava(*account, ride.id, false);
    const ConnectedAppStatus status = state.status();
    StravaRideAction action;
    // With no next step, or one of another kind, the action keeps its empty `kind` and the card
    // has no button.
    if (const auto next = state.next()) {
        using K = StravaRideState::Next::Kind;
        if (next->kind == K::upload)
            action = {QStringLiteral("upload"), q(StringTable::lookup(next->retry ? "Retry" : "Upload")), QString()};
        else if (next->kind == K::open)
            action = {QStringLiteral("open"), q(StringTable::lookup("View on Strava")), q(next->url)};
    }
    return {QString::fromLatin1(ConnectedAppStatus::name(status.kind)), q(status.text), action};
}

StravaRideNote StravaRideDescriptionModel::note(const QString& style) const
{
    StravaRideDescription::NoteStyle parsed = StravaRideDescription::NoteStyle::desktop;
    // An unknown style name gives the default note, which is not shown.
    if (!parse(style.toStdString(), &parsed))
        return {};
    const auto n = description.note(parsed, site);
    if (!n)
        return {};
    return {true, n->lead ? q(*n->lead) : QString(), q(n->body)};
}

bool StravaRideDescriptionModel::commit()
{
    if (!hasPendingChange() || !account)
        return false;
    // Relies on `changed()` being true only with a draft set.
    const bool on = *description.draft;
    // Both fields are settled before the signal, so listeners see no pending change: saved off
    // with draft on becomes saved on with no draft. Nothing restores the old value if the send
    // fails.
    description.saved = on;
    description.draft.reset();
    emit changed();
    lastCommit = account->commitStravaDescription(on, ride.id, client);
    return true;
}

QCoro::Task<> StravaRideDescriptionModel::load()
{
    if (!account || !client || !account->session())
        co_return;
    // Any `co_await` below may outlast the model, so `self` is tested after each one before a
    // member is touched.
    const QPointer<StravaRideDescriptionModel> self(this);
    const auto sync = account;
    const auto backend = client;
    const VelmoraSession session = *sync->session();
    try {
        auto refreshing = sync->refreshConnections(backend);
        co_await refreshing;
    } catch (const std::exception&) {
        FailureNote::caught("refresh connections");
        co_return;
    }
    if (!self || sync->connections().state(RideIntegration::strava) != IntegrationState::connected)
        co_return;
    std::optional<VelmoraStravaSettings> settings;
    try {
        auto reading = backend->stravaSettings(session);
        settings = co_await reading;
    } catch (const std::exception&) {
        FailureNote::caught("read Strava settings");
        co_return;
    }
    // The session may have changed or ended during the read; the settings would then belong to
    // another account.
    if (!self || sync->session() != session)
        co_return;
    // If no settings came back, both values become unknown again, which hides the section.
    const std::optional<bool> saved = settings ? settings->description : std::nullopt;
    const std::optional<bool> automatic = settings ? std::optional<bool>(settings->autoUpload) : std::nullopt;
    if (self->description.saved == saved && self->auto_ == automatic)
        co_return;
    self->description.saved = saved;
    // A draft equal to the new saved value is no longer a change and is cleared; a different one
    // survives the reload, so the rider's unsent switch is kept.
    if (self->description.draft == saved)
        self->description.draft.reset();
    self->auto_ = automatic;
    emit self->changed();
}

QCoro::Task<> StravaRideDescriptionModel::followExport(CancelToken token)
{
    if (!account)
        co_return;
    const QPointer<StravaRideDescriptionModel> self(this);
    const auto sync = account;
    const std::string id = ride.id;
    int refreshes = 0;
    using Status = VelmoraStravaExport::Status;
    // A round refreshes only when the entry has an activity id. Rounds without one leave
    // `refreshes` at 0, so they repeat every 2 s with no limit until the token is cancelled or the
    // model is gone.
    while (!token.isCancelled() && self) {
        const auto entry = sync->entry(id);
        if (entry && entry->activityID) {
            try {
                auto refreshing = sync->refreshStravaExport(id);
                co_await refreshing;
            } catch (const std::exception&) {
                FailureNote::caught("refresh the Strava export");
                // The cached state stands; the next round tries again.
            }
            if (!self || token.isCancelled())
                co_return;
            const auto found = sync->stravaExports().find(id);
            const std::optional<Status> status =
                found != sync->stravaExports().end() ? std::optional<Status>(found->second.status) : std::nullopt;
            if (status == Status::uploaded || status == Status::failed)
                co_return;
            // With automatic upload known to be off, a missing or idle export will not move by
            // itself. An unknown setting keeps the loop going.
            if (self->auto_ == false && status != Status::queued && status != Status::uploading)
                co_return;
            // Failed refreshes count too, so a backend that keeps failing cannot hold the loop
            // open.
            ++refreshes;
        }
        const bool slept = co_await sleepFor(sync->scheduler(), refreshes == 0 ? 2.0 : 5.0, token);
        // The 36th refresh sets the count to 36, waits its 5 s and ends here, so the waits after
        // refreshes add up to at most 36 × 5 = 180 s.
        if (!slept || refreshes > 35)
            co_return;
    }
}

void StravaRideDescriptionModel::upload()
{
    if (!account)
        return;
    // The sync and the id are captured by value, so the send needs nothing from the model; `self`
    // only decides whether a failure can still be reported.
    TaskHandle<>::start([self = QPointer<StravaRideDescriptionModel>(this), sync = account, id = ride.id]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            // The first matching handler wins, so the cancel case stands ahead of the broader ones
            // and leaves `failure` unset.
            co_await sync->sendToStrava(id);
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
        } catch (const Error& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (self && failure)
            emit self->uploadFailed(q(*failure));
    });
}

void StravaRideDescriptionModel::openActivity()
{
    // Computes the card anew, so the decision follows the export's present state and not what was
    // last drawn; other actions do nothing.
    const auto action = card().action;
    if (action.kind == QLatin1String("open"))
        RideConnectedApps::openSafely(openURL, action.url.toStdString());
}

} // namespace tarvik
