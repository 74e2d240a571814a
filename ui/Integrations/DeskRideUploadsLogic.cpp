/*
 * Joins a "Rides" card to whichever service page it is given. attach() recognises the page's type
 * and reduces it to three things: a ride history, a function that builds a row's upload state, and
 * a function that refreshes that state from the service. After that the list, the rows and the
 * actions work the same for each service. load() fills the list, row() builds a state afresh on
 * each call, and bump() raises the revision that tells the rows to call row() again. Asynchronous
 * work holds weak pointers, since the card or the page may go away before it ends.
 */
#include "DeskRideUploadsLogic.h"
#include "DeskStravaDetailLogic.h"

#include "diagnostics/AppLocale.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "ride/analysis/RideFormat.h"

#include <QDateTime>

namespace tarvik {

namespace {

// The views receive the tone as a plain number, so these values must agree with
// DeskRideUploadState, whose default is also 4.
int toneNumber(DeskRideUpload::Tone tone)
{
    switch (tone) {
    case DeskRideUpload::Tone::done: return 0;
    case DeskRideUpload::Tone::failed: return 1;
    case DeskRideUpload::Tone::quiet: return 4;
    }
    return 4;
}

} // namespace

DeskRideUploadsLogic::DeskRideUploadsLogic(QObject* parent) : QObject(parent) {}

void DeskRideUploadsLogic::setPage(QObject* value)
{
    if (pageObject == value)
        return;
    // Cuts each connection from the old page to this card, so its later changes no longer redraw
    // rows that belong to the new one.
    if (pageObject)
        disconnect(pageObject, nullptr, this, nullptr);
    pageObject = value;
    attach();
    emit pageChanged();
}

void DeskRideUploadsLogic::attach()
{
    QObject* value = pageObject;
    // attach() also runs again for the same page when a Strava page gets its rider. Without this
    // step each run would add another set of connections, and one change would bump the revision
    // several times.
    if (value)
        disconnect(value, nullptr, this, nullptr);
    // This link comes from the account's sync object and not from the page, so the disconnect
    // above does not reach it.
    disconnect(syncLink);
    if (auto* trainingPeaks = qobject_cast<DeskTrainingPeaksPage*>(value)) {
        const QPointer<DeskTrainingPeaksPage> weak(trainingPeaks);
        const auto app = trainingPeaks->appModel();
        configure(
            app ? app->environment().rideHistory : nullptr,
            [weak](const std::string& id) { return weak ? weak->upload(id) : DeskRideUpload {}; },
            [weak](std::string id) -> QCoro::Task<> {
                // The page may be gone when a row asks for a refresh; the task then ends without
                // doing anything. The pointer is not read again after the co_await.
                if (!weak)
                    co_return;
                auto refreshing = weak->refreshUpload(std::move(id));
                co_await refreshing;
            });
        connect(trainingPeaks, &DeskTrainingPeaksPage::changed, this, &DeskRideUploadsLogic::bump);
        // A row also follows the ride reaching the account.
        if (app && app->environment().velmoraSync)
            syncLink = connect(app->environment().velmoraSync.get(), &VelmoraRideSync::outboxChanged, this,
                               &DeskRideUploadsLogic::bump);
    } else if (auto* strava = qobject_cast<DeskStravaDetailLogic*>(value)) {
        const QPointer<DeskStravaDetailLogic> weak(strava);
        const auto app = strava->appModel();
        configure(
            app ? app->environment().rideHistory : nullptr,
            [weak](const std::string& id) { return weak ? weak->upload(id) : DeskRideUpload {}; },
            [weak](std::string id) -> QCoro::Task<> {
                if (!weak)
                    co_return;
                auto refreshing = weak->refreshUpload(std::move(id));
                co_await refreshing;
            });
        connect(strava, &DeskStravaDetailLogic::changed, this, &DeskRideUploadsLogic::bump);
        // The page may be handed its rider after the card took the page: the card then takes the
        // rider's history and lists its rides again.
        connect(strava, &DeskStravaDetailLogic::appModelChanged, this, [this] {
            // attach() comes first because load() reads the history that it sets. A card that has
            // not listed its rides yet is left to its own first load().
            attach();
            if (listed)
                load();
        });
        if (app && app->environment().velmoraSync)
            syncLink = connect(app->environment().velmoraSync.get(), &VelmoraRideSync::outboxChanged, this,
                               &DeskRideUploadsLogic::bump);
    } else if (auto* intervals = qobject_cast<DeskIntervalsPage*>(value)) {
        const std::shared_ptr<IntervalsUploader> uploader =
            intervals->model() ? intervals->model()->ridesUploader() : nullptr;
        const auto app = intervals->appModel();
        if (uploader) {
            // The uploader tells one listener of its changes; the card chains onto whoever came first.
            const auto before = uploader->changed;
            // The uploader can outlive this card and keeps the callback. The callback therefore
            // holds the card weakly: once the card is gone, it still calls the earlier listener
            // and skips the bump.
            const std::weak_ptr<bool> living = alive;
            const QPointer<DeskRideUploadsLogic> self(this);
            uploader->changed = [before, living, self] {
                if (before)
                    before();
                if (!living.expired() && self)
                    self->bump();
            };
        }
        if (app && app->environment().velmoraSync)
            syncLink = connect(app->environment().velmoraSync.get(), &VelmoraRideSync::outboxChanged, this,
                               &DeskRideUploadsLogic::bump);
        // The row builder and the refresher do not keep the uploader alive. When it is gone, or
        // the page had none, rows show the default state and a refresh does nothing.
        const std::weak_ptr<IntervalsUploader> weak = uploader;
        configure(
            app ? app->environment().rideHistory : nullptr,
            [weak](const std::string& id) {
                const auto held = weak.lock();
                return held ? DeskRideUpload::intervals(id, held) : DeskRideUpload {};
            },
            [weak](std::string id) -> QCoro::Task<> {
                const auto held = weak.lock();
                if (!held)
                    co_return;
                auto reconciling = held->reconcile(std::move(id));
                co_await reconciling;
            });
    }
}

void DeskRideUploadsLogic::configure(std::shared_ptr<RideHistoryRepository> store,
                                     std::function<DeskRideUpload(const std::string&)> upload,
                                     std::function<QCoro::Task<>(std::string)> refresh)
{
    history = std::move(store);
    build = std::move(upload);
    refresher = std::move(refresh);
    // Comes last, since rows may call row() while the signal is being sent and must then meet the
    // new builder.
    bump();
}

void DeskRideUploadsLogic::setRound(int value)
{
    if (currentRound == value)
        return;
    // Changing the round starts no refresh by itself. It changes the key that refreshOnce()
    // builds, so a ride refreshed in the last round can be refreshed again when its row asks.
    currentRound = value;
    emit roundChanged();
}

void DeskRideUploadsLogic::load()
{
    listed = DeskRideUploads::rides(history);
    refreshed.clear();
    emit listChanged();
}

void DeskRideUploadsLogic::showMore()
{
    // The count may pass the end of the list: with 40 rides it goes 15, 30, 45, and shownRides()
    // cuts it back to 40.
    shownCount += pageSize;
    emit listChanged();
}

QList<DeskRideUploadRide> DeskRideUploadsLogic::shownRides() const
{
    QList<DeskRideUploadRide> out;
    if (!listed)
        return out;
    const QLocale locale = AppLocale::display();
    const int count = std::min<int>(shownCount, static_cast<int>(listed->size()));
    for (int i = 0; i < count; ++i) {
        const RideSummary& ride = (*listed)[static_cast<std::size_t>(i)];
        // The start is converted to local time before the date is taken, so a ride near midnight
        // gets the rider's own calendar day.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(ride.startTime.unixSeconds())).toLocalTime();
        out.push_back({QString::fromStdString(ride.id), QString::fromStdString(ride.name),
                       locale.toString(start.date(), QStringLiteral("MMM")), locale.toString(start.date().day()),
                       QString::fromStdString(rideTimeLabel(ride.duration))});
    }
    return out;
}

bool DeskRideUploadsLogic::hasMore() const
{
    return listed && static_cast<int>(listed->size()) > shownCount;
}

QString DeskRideUploadsLogic::moreTitle() const
{
    if (!hasMore())
        return {};
    // Passes on how many rides are still hidden: 40 listed and 15 shown gives 25. The hasMore()
    // check above keeps this number positive.
    return QString::fromStdString(DeskRideUploads::more(static_cast<long long>(listed->size()) - shownCount));
}

QString DeskRideUploadsLogic::emptyText() const
{
    return QString::fromStdString(localizedText("Rides you finish will show here."));
}

DeskRideUploadState DeskRideUploadsLogic::row(const QString& rideID) const
{
    const std::string id = rideID.toStdString();
    // Before a page or configure() has supplied a builder, the row shows the default state, which
    // is quiet and has no action.
    const DeskRideUpload state = build ? build(id) : DeskRideUpload {};
    DeskRideUploadState shown;
    shown.label = QString::fromStdString(state.label);
    shown.detail = QString::fromStdString(state.detail);
    shown.tone = toneNumber(state.tone);
    shown.working = state.working;
    if (state.action) {
        shown.actionKind = state.action->kind == DeskRideUpload::Action::Kind::run ? QStringLiteral("run") : QStringLiteral("open");
        shown.actionTitle = QString::fromStdString(state.action->title);
        shown.url = QString::fromStdString(state.action->url);
    }
    // Failures are kept here by ride and not in the built state, so they survive each rebuild of
    // the row until run() erases them.
    if (const auto failed = errors.find(id); failed != errors.end())
        shown.error = QString::fromStdString(failed->second);
    return shown;
}

void DeskRideUploadsLogic::run(const QString& rideID)
{
    const std::string id = rideID.toStdString();
    // The old failure is cleared and the row redrawn before the work starts, so a retry does not
    // run under the previous message.
    errors.erase(id);
    bump();
    // The state is built again because it may have changed since the row was drawn. An "open"
    // action, or none, ends here.
    const DeskRideUpload state = build ? build(id) : DeskRideUpload {};
    if (!state.action || state.action->kind != DeskRideUpload::Action::Kind::run || !state.action->run)
        return;
    const QPointer<DeskRideUploadsLogic> self(this);
    // Handed to the coroutine below as parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda at the end of the
    // statement.
    const auto work = state.action->run;
    // Runs to its end even when the row or the card goes away.
    const TaskHandle<> started(
        [](QPointer<DeskRideUploadsLogic> self, std::string id, std::function<QCoro::Task<>()> work) -> QCoro::Task<> {
            std::optional<std::string> failure;
            try {
                auto running = work();
                co_await running;
            } catch (const CancellationError&) {
                // cancelled: on purpose, nothing failed.
            } catch (const std::exception& error) {
                failure = describe(error);
            }
            // The card may have been destroyed during the work, so it is checked before its
            // members are touched.
            if (!self)
                co_return;
            if (failure)
                self->errors[id] = *failure;
            self->bump();
        }(self, id, work));
}

void DeskRideUploadsLogic::refreshOnce(const QString& rideID)
{
    // Ride "r7" in round 2 has the key "r7#2". A second request in that round finds the key in the
    // set and stops; round 3 or a load() lets the ride through again.
    const std::string key = rideID.toStdString() + "#" + std::to_string(currentRound);
    if (!refreshed.insert(key).second || !refresher)
        return;
    const TaskHandle<> started(refresher(rideID.toStdString()));
}

void DeskRideUploadsLogic::bump()
{
    ++changes;
    emit revisionChanged();
}

} // namespace tarvik
