#include "events/store/DeskReminderSchedule.h"

namespace tarvik {

void DeskReminderSchedule::sync(std::vector<DeskEventReminder> reminders)
{
    if (reminders == list)
        return;
    for (ScheduledWork& timer : timers)
        timer.cancel();
    timers.clear();
    list = std::move(reminders);
    for (const DeskEventReminder& reminder : list) {
        timers.push_back(clock->after(reminder.fireAt.secondsSince(clock->now()), [this, reminder] {
            std::erase(list, reminder);
            emit fired(reminder);
        }));
    }
}

} // namespace tarvik
