#include "events/store/DeskReminderSchedule.h"

#include <algorithm>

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
        // One whose time has come by now still shows, a second on.
        const double wait = std::max(minimumWait, reminder.fireAt.secondsSince(clock->now()));
        timers.push_back(clock->after(wait, [this, reminder] {
            std::erase(list, reminder);
            emit fired(reminder);
        }));
    }
}

} // namespace tarvik
