/*
 * Backs the Strava page with a StravaSettingsViewModel that exists only while an app model is set.
 * The getters read that view model on each call and fall back to fixed answers without it, and its
 * changes are passed on as this object's own signal. Actions start tasks that hold the view model
 * weakly; the handles for loading, connecting and following are kept so that leaving the page can
 * cancel them. When the earlier rides sheet reports that it closed, follow() reads the import's
 * progress several times and raises a round number after each read.
 */
#include "DeskStravaDetailLogic.h"

#include "DeskIntegrationBrowser.h"
#include "DeskIntegrationLogic.h"
#include "StravaEarlierRidesSheetLogic.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"
#include "foundation/Sleep.h"
#include "foundation/StringTable.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/strava/StravaSettingsViewModel.h"
#include "integrations/uploads/DeskRideUploads.h"

#include <QUrl>

namespace tarvik {

namespace {

using Status = AccountIntegrationModel::Status;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The product's site as the rider reads it ("tarvik.app").
std::string siteName()
{
    const auto site = Bundle::main().string("TarvikWebsiteURL");
    // A configured value without a scheme has no host for QUrl, so it falls back to the fixed name
    // just as a missing value does.
    const QString host = site ? QUrl(q(*site)).host() : QString();
    return host.isEmpty() ? std::string("tarvik.app") : host.toStdString();
}

} // namespace

DeskStravaDetailLogic::DeskStravaDetailLogic(QObject* parent) : QObject(parent) {}

DeskStravaDetailLogic::~DeskStravaDetailLogic()
{
    // Cancels the stored tasks while the members they belong to still exist.
    disappear();
}

QObject* DeskStravaDetailLogic::appModelObject() const
{
    return app.data();
}

void DeskStravaDetailLogic::setAppModelObject(QObject* value)
{
    // An object of another type becomes null here and clears the page, just as passing null does.
    auto* next = qobject_cast<AppModel*>(value);
    if (next == app)
        return;
    app = next;
    // The sheet goes before the settings because it was made with the settings' client.
    sheet.reset();
    settings.reset();
    if (app) {
        const auto& env = app->environment();
        // The scheduler's clock, kept alive by the scheduler it belongs to.
        const std::shared_ptr<const Clock> clock(env.scheduler, &env.scheduler->clock());
        settings = std::make_unique<StravaSettingsViewModel>(&app->velmoraSync(), DeskIntegrationBrowser::current(),
                                                             app->profileClient(), env.standardSettings, clock);
        // Signal to signal: a change in the settings makes this page's getters be read again and
        // also redraws the rows of a DeskRideUploadsLogic attached to it.
        connect(settings.get(), &StravaSettingsViewModel::changed, this, &DeskStravaDetailLogic::changed);
    }
    // Sent after the new settings are in place, because a listening uploads card calls appModel()
    // at once to take the rider's history.
    emit appModelChanged();
    emit changed();
    emit sheetChanged();
}

QString DeskStravaDetailLogic::status() const
{
    // Without an app model the page reports velmoraRequired, not loading, so isConnected() is
    // false then and not undefined.
    return DeskIntegrationLogic::statusName(settings ? settings->account().status() : Status::velmoraRequired);
}

QVariant DeskStravaDetailLogic::isConnected() const
{
    return DeskIntegrationLogic::connectionFlag(settings ? settings->account().status() : Status::velmoraRequired);
}

bool DeskStravaDetailLogic::connecting() const
{
    return settings && settings->account().connecting();
}

QString DeskStravaDetailLogic::connectTitle() const
{
    const auto copy = *connectCopy(RideIntegration::strava);
    // Only reconnectRequired selects the reconnect wording. Other states, and a page without
    // settings, get the wording of a first connection.
    const bool reconnect = settings && settings->account().status() == Status::reconnectRequired;
    return q(reconnect ? localizedText(copy.reconnectTitle) : localizedText("Connect"));
}

QString DeskStravaDetailLogic::connectNote() const
{
    const auto copy = *connectCopy(RideIntegration::strava);
    const bool reconnect = settings && settings->account().status() == Status::reconnectRequired;
    return q(localizedText(reconnect ? copy.reconnectNote : copy.connectNote));
}

QString DeskStravaDetailLogic::connectLabel() const
{
    const auto copy = *connectCopy(RideIntegration::strava);
    const bool reconnect = settings && settings->account().status() == Status::reconnectRequired;
    return q(localizedText(reconnect ? copy.reconnectTitle : copy.connectButton));
}

QString DeskStravaDetailLogic::signInNote() const
{
    return q(localizedText(tarvik::signInNote(RideIntegration::strava).value_or("")));
}

bool DeskStravaDetailLogic::autoUpload() const
{
    // A value not known yet counts as on, which matches the help text; it is off only when the
    // settings say so. autoUploadKnown() tells a known "on" from an assumed one.
    return !settings || settings->autoUpload().value_or(true);
}

bool DeskStravaDetailLogic::autoUploadKnown() const
{
    return settings && settings->autoUpload().has_value();
}

QString DeskStravaDetailLogic::autoUploadHelp() const
{
    return autoUploadKnown() ? QString() : q(localizedText("tarvik always uploads until its server supports this switch"));
}

QVariant DeskStravaDetailLogic::rideDescription() const
{
    // Unlike autoUpload(), an unknown value is not given a default here: the view gets undefined.
    if (!settings || !settings->rideDescription())
        return {};
    return *settings->rideDescription();
}

QString DeskStravaDetailLogic::descriptionNote() const
{
    // The sentence is joined from two separately translated pieces around the site name, so the
    // spaces at their inner ends must stay.
    return q(localizedText("Adds the course, a highlight and ") + siteName() + localizedText(" to each ride tarvik uploads."));
}

bool DeskStravaDetailLogic::capacityNoteShown() const
{
    // A connected rider does not see the note, even while the capacity is full.
    return settings && settings->capacityFull() && settings->account().status() != Status::connected;
}

bool DeskStravaDetailLogic::earlierRidesShown() const
{
    return settings && settings->earlierRides().has_value();
}

QString DeskStravaDetailLogic::earlierRidesNote() const
{
    const auto rides = settings ? settings->earlierRides() : std::nullopt;
    return rides ? q(localizedText(rides->note())) : QString();
}

QString DeskStravaDetailLogic::earlierRidesWaiting() const
{
    const auto rides = settings ? settings->earlierRides() : std::nullopt;
    return rides && rides->waitingTitle() ? q(*rides->waitingTitle()) : QString();
}

QString DeskStravaDetailLogic::earlierRidesUpload() const
{
    const auto rides = settings ? settings->earlierRides() : std::nullopt;
    // With no ride available the title is empty, while earlierRidesWaiting() can still have text,
    // as the two are decided separately.
    return rides && rides->available >= 1 ? q(rides->uploadTitle()) : QString();
}

QString DeskStravaDetailLogic::ridesNote() const
{
    return q(DeskRideUploads::note(autoUpload()));
}

QString DeskStravaDetailLogic::error() const
{
    const auto text = settings ? settings->shownError() : std::nullopt;
    return text ? q(*text) : QString();
}

AppModel* DeskStravaDetailLogic::appModel() const
{
    return app.data();
}

DeskRideUpload DeskStravaDetailLogic::upload(const std::string& rideID) const
{
    if (!app)
        return {};
    return DeskRideUpload::strava(rideID, app->velmoraSync());
}

QCoro::Task<> DeskStravaDetailLogic::refreshUpload(std::string rideID)
{
    if (!app)
        co_return;
    // The coroutine works on this local pointer and reads no member after the wait, so it does not
    // depend on the page still being there when the refresh ends.
    const QPointer<AppModel> model = app;
    try {
        auto refreshing = model->velmoraSync().refreshStravaExport(std::move(rideID));
        co_await refreshing;
    } catch (const std::exception&) {
        // The failure is noted and stops here, so the card's refresh task ends normally and the
        // row gets no error, unlike a failed run().
        FailureNote::caught("refresh the Strava export");
        // The row keeps what it showed.
    }
}

StravaEarlierRidesSheetLogic* DeskStravaDetailLogic::sheetObject() const
{
    return sheet.get();
}

void DeskStravaDetailLogic::appear()
{
    // Does nothing until an app model is set, and setAppModelObject() does not call it, so the
    // rider has to be there first.
    if (!settings)
        return;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    loading = TaskHandle<>::start([model]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto reading = model->load();
        co_await reading;
    });
}

void DeskStravaDetailLogic::disappear()
{
    // The two switch setters store no handle, so a change the rider has just made is not cancelled
    // by leaving the page.
    for (auto* task : {&loading, &connection, &following})
        if (*task)
            (*task)->cancel();
}

void DeskStravaDetailLogic::connectService()
{
    if (!settings)
        return;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    // The task's token reaches the browser's wait: leaving the page gives the connection up.
    connection = TaskHandle<>::start([model](CancelToken token) -> QCoro::Task<> {
        if (!model)
            co_return;
        auto connecting = model->connect(token);
        co_await connecting;
    });
}

void DeskStravaDetailLogic::disconnectService()
{
    if (!settings)
        return;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    // Shares its handle with connectService(), so disappear() cancels whichever of the two was
    // started last.
    connection = TaskHandle<>::start([model]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto removing = model->disconnect();
        co_await removing;
    });
}

void DeskStravaDetailLogic::setAutoUpload(bool on)
{
    if (!settings)
        return;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    // The new value is not stored here; the switch goes on showing what settings->autoUpload()
    // returns.
    TaskHandle<>::start([model, on]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto changing = model->setAutoUpload(on);
        co_await changing;
    });
}

void DeskStravaDetailLogic::setRideDescription(bool on)
{
    if (!settings)
        return;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    TaskHandle<>::start([model, on]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto changing = model->setRideDescription(on);
        co_await changing;
    });
}

void DeskStravaDetailLogic::openEarlierRides()
{
    if (!app || !settings)
        return;
    sheet = std::make_unique<StravaEarlierRidesSheetLogic>(app->environment().velmoraSync, settings->client(), false);
    // Queued, so that sheetClosed() runs after the sheet has finished sending its signal and does
    // not take it apart in the middle of its own call.
    connect(sheet.get(), &StravaEarlierRidesSheetLogic::closed, this, &DeskStravaDetailLogic::sheetClosed, Qt::QueuedConnection);
    emit sheetChanged();
}

void DeskStravaDetailLogic::dismissEarlierRides()
{
    if (!sheet)
        return;
    // release() empties the pointer at once, so listeners to sheetChanged already see no sheet,
    // while the object itself lives until the event loop deletes it. No closing is counted here
    // and no following starts.
    sheet.release()->deleteLater();
    emit sheetChanged();
}

void DeskStravaDetailLogic::sheetClosed()
{
    // The queued signal can arrive after dismissEarlierRides() has already taken the sheet; it is
    // then ignored.
    if (!sheet)
        return;
    sheet.release()->deleteLater();
    ++closings;
    emit sheetChanged();
    follow();
}

void DeskStravaDetailLogic::follow()
{
    // Only one loop may follow at a time, or two would raise the round side by side.
    if (following)
        following->cancel();
    if (!app || !settings || closings < 1)
        return;
    const QPointer<DeskStravaDetailLogic> self = this;
    const QPointer<StravaSettingsViewModel> model = settings.get();
    // The task shares ownership of the scheduler, so its waits still have one if the app model
    // goes away.
    const std::shared_ptr<Scheduler> scheduler = app->environment().scheduler;
    following = TaskHandle<>::start([self, model, scheduler](CancelToken token) -> QCoro::Task<> {
        for (int read = 0; read < followReads; ++read) {
            if (!model || !model->sync() || token.isCancelled())
                co_return;
            try {
                auto refreshing = model->sync()->refreshStravaEarlierRides(model->client());
                co_await refreshing;
            } catch (const std::exception&) {
                FailureNote::caught("refresh Strava's earlier rides");
                // The page keeps what it showed.
            }
            // Checked again because the page may have been left or destroyed during the read.
            if (!self || token.isCancelled())
                co_return;
            // The round rises even after a failed read. Passed to an uploads card as its round,
            // the new number lets each shown ride be refreshed once more.
            ++self->round;
            emit self->ridesRoundChanged();
            // No wait follows the last read: three reads, for example, would have two waits
            // between them.
            if (read + 1 == followReads)
                co_return;
            const bool slept = co_await sleepFor(*scheduler, StravaSettingsViewModel::followInterval, token);
            if (!slept)
                co_return;
        }
    });
}

} // namespace tarvik
