#include "events/DeskHostDraft.h"

#include "events/DeskClockSearch.h"
#include "foundation/StringTable.h"

namespace tarvik {

Date DeskHostDraft::defaultStart(Date now, const Calendar& calendar)
{
    const Date earliest = now.addingSeconds(7200);
    return DeskClockSearch::next(earliest, std::nullopt, 19, 0, calendar).value_or(earliest);
}

DeskHostDraft DeskHostDraft::newRide(Date now, const Calendar& calendar)
{
    DeskHostDraft draft;
    draft.start = defaultStart(now, calendar);
    return draft;
}

DeskHostDraft DeskHostDraft::forClub(const std::string& clubID, Date now, const Calendar& calendar)
{
    DeskHostDraft draft = newRide(now, calendar);
    draft.clubID = clubID;
    return draft;
}

bool DeskHostDraft::canLeave(DeskHostStep step, Date now) const
{
    switch (step) {
    case DeskHostStep::ride: return !needsWorkout();
    case DeskHostStep::when: return start > now;
    case DeskHostStep::course: return true;
    }
    return true;
}

bool DeskHostDraft::canReach(DeskHostStep step, Date now) const
{
    for (DeskHostStep before : allHostSteps) {
        if (before == step)
            return true;
        if (!canLeave(before, now))
            return false;
    }
    return true;
}

std::string DeskHostDraft::stepLabel(int number, int count, const std::string& title)
{
    return localizedText("Step %lld of %lld: %@", static_cast<long long>(number), static_cast<long long>(count), title);
}

const std::string& DeskHostDraft::startPassedMessage()
{
    static const std::string text = StringTable::lookup("That time has passed. Pick a later one.");
    return text;
}

} // namespace tarvik
