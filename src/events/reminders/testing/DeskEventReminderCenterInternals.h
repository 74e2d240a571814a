#pragma once

#include "events/reminders/DeskEventReminderCenter.h"

#include <string>
#include <vector>

namespace tarvik {

// What the tests read of DeskEventReminderCenter beyond what the program calls.
struct DeskEventReminderCenterInternals {
    // The identifiers of the pending reminders, in firing order.
    static std::vector<std::string> pendingIdentifiers(const DeskEventReminderCenter& it)
    {
        std::vector<std::string> out;
        for (const DeskEventReminder& reminder : it.pending())
            out.push_back(DeskEventReminderCenter::prefix + reminder.eventID);
        return out;
    }
};

} // namespace tarvik
