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
// reminder hands its event to the event link holder and asks for the window.
// Each rider's reminders show while that rider is open (its home is up). Those of a rider who
// is not open wait with the centre: one whose time comes meanwhile is given once when the rider
// opens again, while its ride has not started. Main thread.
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
    // The same for one rider (by account id): the open rider's show at their time, another's
    // wait for that rider to open.
    void sync(const std::string& rider, std::vector<DeskEventReminder> reminders);
    // The rider whose home opened: the reminders of the rider open before wait, and those of
    // this rider that fell due while it was not open show now.
    void open(const std::string& rider);
    // The rider's home went away: its reminders wait until it opens again.
    void close(const std::string& rider);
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
    // Sets the open rider's schedule aside for it to wait.
    void setAside();

    QDBusConnection bus;
    std::shared_ptr<Scheduler> clock;
    DeskReminderSchedule schedule;
    // The service's numbers of the reminders it shows, with their events.
    std::map<uint, std::string> delivered;
    // The rider whose reminders the schedule holds ("" before any opened), and the reminders of
    // the other riders, waiting.
    std::string openRider;
    std::map<std::string, std::vector<DeskEventReminder>> waiting;
};

} // namespace tarvik
