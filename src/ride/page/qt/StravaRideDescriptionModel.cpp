#include "ride/page/qt/StravaRideDescriptionModel.h"

#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/page/qt/RideConnectedApps.h"
#include "ride/page/qt/RideSyncReadings.h"
#include "integrations/IntegrationConnections.h"
#include "stubs/StravaDescriptionChoices.h"

#include <QPointer>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

StravaRideDescriptionModel::StravaRideDescriptionModel(std::shared_ptr<VelmoraRideSync> sync,
                                                       std::shared_ptr<KeyValueStore> settings, Ride r,
                                                       std::string website, QObject* parent)
    : QObject(parent), account(std::move(sync)), store(std::move(settings)), ride(std::move(r)), site(std::move(website))
{
    if (store) {
        try {
            const auto choices = StravaDescriptionChoices::read(*store);
            description.saved = choices.choice(ride.id);
            auto_ = choices.autoUpload;
        } catch (const std::exception&) {
            // Unknown choice: the section stays hidden rather than showing a guess.
        }
    }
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
    if (on == description.isOn())
        return;
    description.setOn(on);
    emit changed();
}

bool StravaRideDescriptionModel::isVisible() const
{
    return account && account->session() && account->stravaConnected() == true && description.saved.has_value();
}

bool StravaRideDescriptionModel::awaitingUpload() const
{
    if (!account || auto_ == false || account->sendingToStrava().count(ride.id) > 0)
        return false;
    const auto found = account->stravaExports().find(ride.id);
    return found == account->stravaExports().end() || found->second.status == VelmoraStravaExport::Status::notUploaded;
}

QVariantMap StravaRideDescriptionModel::card() const
{
    if (!account)
        return {};
    const StravaRideState state = RideSyncReadings::strava(*account, ride.id, false);
    const ConnectedAppStatus status = state.status();
    QVariantMap action;
    if (const auto next = state.next()) {
        using K = StravaRideState::Next::Kind;
        if (next->kind == K::upload)
            action = {{"kind", QStringLiteral("upload")}, {"title", q(StringTable::lookup(next->retry ? "Retry" : "Upload"))}, {"url", QString()}};
        else if (next->kind == K::open)
            action = {{"kind", QStringLiteral("open")}, {"title", q(StringTable::lookup("View on Strava"))}, {"url", q(next->url)}};
    }
    return {{"status", QString::fromLatin1(ConnectedAppStatus::name(status.kind))}, {"text", q(status.text)}, {"action", action}};
}

QVariantMap StravaRideDescriptionModel::note(const QString& style) const
{
    StravaRideDescription::NoteStyle parsed = StravaRideDescription::NoteStyle::desktop;
    if (!parse(style.toStdString(), &parsed))
        return {};
    const auto n = description.note(parsed, site);
    if (!n)
        return {};
    return {{"lead", n->lead ? q(*n->lead) : QString()}, {"body", q(n->body)}};
}

bool StravaRideDescriptionModel::commit()
{
    if (!description.changed() || !store)
        return false;
    const bool on = description.isOn();
    try {
        auto choices = StravaDescriptionChoices::read(*store);
        choices.rides[ride.id] = on;
        choices.includeByDefault = on;
        choices.write(*store);
    } catch (const std::exception&) {
        return false;
    }
    description.saved = on;
    description.draft.reset();
    emit changed();
    return true;
}

void StravaRideDescriptionModel::upload()
{
    if (!account)
        return;
    TaskHandle<>::start([self = QPointer<StravaRideDescriptionModel>(this), sync = account, id = ride.id]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            co_await sync->sendToStrava(id);
        } catch (const CancellationError&) {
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
    const auto action = card().value("action").toMap();
    if (action.value("kind").toString() == QLatin1String("open"))
        RideConnectedApps::openSafely(openURL, action.value("url").toString().toStdString());
}

} // namespace tarvik
