#pragma once

#include <QObject>

#include "events/store/DeskEventReminder.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <memory>
#include <vector>

namespace tarvik {

// Fires each due reminder at its time on the scheduler's clock, for the reminder centre to show.
// A new list replaces the old one: reminders no longer due never fire. One due sooner than a
// second after the sync fires a second after it. Main thread.
class DeskReminderSchedule final : public QObject {
    Q_OBJECT

public:
    static constexpr double minimumWait = 1.0;

    explicit DeskReminderSchedule(std::shared_ptr<Scheduler> scheduler, QObject* parent = nullptr)
        : QObject(parent), clock(std::move(scheduler))
    {
    }

    void sync(std::vector<DeskEventReminder> reminders);
    const std::vector<DeskEventReminder>& pending() const { return list; }

signals:
    void fired(const tarvik::DeskEventReminder& reminder);

private:
    std::shared_ptr<Scheduler> clock;
    std::vector<DeskEventReminder> list;
    std::vector<ScheduledWork> timers;
};

} // namespace tarvik
