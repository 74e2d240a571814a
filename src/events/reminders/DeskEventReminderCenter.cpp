#include "events/reminders/DeskEventReminderCenter.h"

#include "events/store/DeskEventLink.h"
#include "events/store/DeskEventReminders.h"
#include "events/store/DeskSocial.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace tarvik {

DeskEventReminderCenter::DeskEventReminderCenter(QDBusConnection connection, std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), bus(std::move(connection)), clock(scheduler), schedule(std::move(scheduler))
{
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(service), QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(service), QStringLiteral("NotificationClosed"),
                this, SLOT(notificationClosed(uint, uint)));
    connect(&schedule, &DeskReminderSchedule::fired, this, &DeskEventReminderCenter::show);
}

namespace {

DeskEventReminderCenter* sharedCentre = nullptr;

} // namespace

DeskEventReminderCenter* DeskEventReminderCenter::shared() { return sharedCentre; }

void DeskEventReminderCenter::setShared(DeskEventReminderCenter* centre) { sharedCentre = centre; }

void DeskEventReminderCenter::whenPermitted(std::function<void()> then)
{
    if (!bus.isConnected())
        return;
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                             QString::fromLatin1(service), QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [then = std::move(then)](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QStringList> reply = *done;
        done->deleteLater();
        // No service to show them: what is pending stays as it was.
        if (!reply.isError())
            then();
    });
}

void DeskEventReminderCenter::sync(std::vector<DeskEventReminder> reminders)
{
    const QPointer<DeskEventReminderCenter> self(this);
    whenPermitted([self, reminders = std::move(reminders)]() mutable {
        if (self)
            self->schedule.sync(std::move(reminders));
    });
}

void DeskEventReminderCenter::sync(const std::string& rider, std::vector<DeskEventReminder> reminders)
{
    const QPointer<DeskEventReminderCenter> self(this);
    whenPermitted([self, rider, reminders = std::move(reminders)]() mutable {
        if (!self)
            return;
        // The rider may have gone while the service answered.
        if (rider == self->openRider)
            self->schedule.sync(std::move(reminders));
        else
            self->waiting[rider] = std::move(reminders);
    });
}

void DeskEventReminderCenter::setAside()
{
    if (!schedule.pending().empty())
        waiting[openRider] = schedule.pending();
    schedule.sync({});
}

void DeskEventReminderCenter::open(const std::string& rider)
{
    if (rider == openRider)
        return;
    setAside();
    openRider = rider;
    const auto kept = waiting.extract(rider);
    if (kept.empty())
        return;
    const Date now = clock->now();
    std::vector<DeskEventReminder> ahead;
    for (const DeskEventReminder& reminder : kept.mapped()) {
        if (reminder.fireAt > now)
            ahead.push_back(reminder);
        else if (now < reminder.fireAt.addingSeconds(DeskEventReminders::leadSeconds))
            show(reminder);
    }
    // Until the rider's own lists sync them anew.
    schedule.sync(std::move(ahead));
}

void DeskEventReminderCenter::close(const std::string& rider)
{
    if (rider != openRider)
        return;
    setAside();
    openRider.clear();
}

void DeskEventReminderCenter::askOnSignUp(DeskSocial& social, const std::string& signedUp)
{
    if (social.isPreview())
        return;
    // The store's reminders as they stand once the service has answered.
    const QPointer<DeskEventReminderCenter> self(this);
    const QPointer<DeskSocial> store(&social);
    whenPermitted([self, store, signedUp] {
        if (!self || !store)
            return;
        self->schedule.sync(store->reminders());
        // A ride signed up for in its last quarter of an hour has no reminder to come: it shows
        // now, once, outside the list that later syncs replace.
        if (signedUp.empty())
            return;
        if (const auto event = store->event(signedUp))
            if (const auto reminder = DeskEventReminders::atOnce(*event, self->clock->now()))
                self->show(*reminder);
    });
}

void DeskEventReminderCenter::show(const DeskEventReminder& reminder)
{
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(service), QStringLiteral("Notify"));
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("tarvik")},
                             {QStringLiteral("category"), QStringLiteral("x-tarvik.event-reminder")},
                             {QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}};
    // "default" is what a click on the notification chooses.
    call << QStringLiteral("tarvik") << uint(0) << QStringLiteral("tarvik") << QString::fromStdString(reminder.title)
         << QString::fromStdString(reminder.body) << QStringList {QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
    const std::string eventID = reminder.eventID;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, eventID](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        done->deleteLater();
        // One the service would not show is gone; the others still come.
        if (reply.isError())
            return;
        delivered[reply.value()] = eventID;
        emit shown(QString::fromStdString(eventID));
    });
}

void DeskEventReminderCenter::actionInvoked(uint id, const QString& action)
{
    const auto found = delivered.find(id);
    if (found == delivered.end() || action != QLatin1String("default"))
        return;
    const std::string eventID = found->second;
    // The events page opens it, whether or not the lists hold it now.
    DeskEventLink::shared().setPending(eventID);
    emit openRequested(QString::fromStdString(eventID));
}

void DeskEventReminderCenter::notificationClosed(uint id, uint reason)
{
    // Dismissed or withdrawn: it can no longer be chosen. One that only expired may still sit in
    // the desktop's list, where a click still counts.
    constexpr uint dismissed = 2;
    constexpr uint withdrawn = 3;
    if (reason == dismissed || reason == withdrawn)
        delivered.erase(id);
}

} // namespace tarvik
