#pragma once

// Qt first: moc reads the standard headers only after Qt's own.
#include <QObject>

#include "events/store/DeskEventReminder.h"
#include "events/store/DeskReminderSchedule.h"
#include "foundation/Scheduler.h"

#include <QDBusConnection>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class DeskSocial;

// The reminders of the events the rider signed up for, shown through the desktop's notification
// service (org.freedesktop.Notifications on the session bus). The service keeps nothing for
// later, so the centre holds exactly one pending reminder per event ("event-reminder:" and the
// event's id) and shows each at its time on the scheduler's clock, a second after a sync at the
// earliest. The service answering on the bus stands for the rider's permission: without it a
// sync changes nothing, and the reminders pending from an earlier sync stay. Choosing a
// reminder hands its event to the event link holder and asks for the window. Main thread.
class DeskEventReminderCenter final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* prefix = "event-reminder:";

    DeskEventReminderCenter(QDBusConnection bus, std::shared_ptr<Scheduler> scheduler, QObject* parent = nullptr);

    // The app's one centre, which the program makes on the session bus; none in tests and
    // before it is made.
    static DeskEventReminderCenter* shared();
    static void setShared(DeskEventReminderCenter* centre);

    // Makes the pending reminders exactly these, once the service answers.
    void sync(std::vector<DeskEventReminder> reminders);
    // Right after a sign-up or leave: checks for the service and syncs the store's reminders.
    // The ride just signed up for (`signedUp`), when its reminder time has already come, is
    // reminded at once. Nothing for a preview store.
    void askOnSignUp(DeskSocial& social, const std::string& signedUp = {});

    const std::vector<DeskEventReminder>& pending() const { return schedule.pending(); }

signals:
    // A reminder went to the service.
    void shown(const QString& eventID);
    // The rider chose a reminder: the app comes to the front and opens the event.
    void openRequested(const QString& eventID);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    void whenPermitted(std::function<void()> then);
    void show(const DeskEventReminder& reminder);

    QDBusConnection bus;
    std::shared_ptr<Scheduler> clock;
    DeskReminderSchedule schedule;
    // The service's numbers of the reminders it shows, with their events.
    std::map<uint, std::string> delivered;
};

} // namespace tarvik
