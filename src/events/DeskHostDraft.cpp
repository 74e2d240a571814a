#include "events/DeskHostDraft.h"

#include "events/DeskClockSearch.h"
#include "foundation/StringTable.h"

#include <QString>
#include <QStringList>

#include <cmath>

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

std::string DeskHostDraft::lengthTitle() const
{
    return StringTable::lookup(lengthIsWorkouts() ? "Length" : "Roughly how long");
}

namespace {

// The free ride and the power-target ride of the quick start: one six-hour block.
bool isQuickRide(const Workout& workout)
{
    if (workout.blocks.size() != 1)
        return false;
    const WorkoutBlock& block = workout.blocks.front();
    if (const auto* free = block.as<WorkoutBlock::FreeRide>())
        return free->duration == 21600 && free->cues.empty();
    if (const auto* steady = block.as<WorkoutBlock::Steady>())
        return steady->duration == 21600 && !steady->cadence && steady->cues.empty();
    return false;
}

} // namespace

std::vector<CatalogWorkout> DeskHostDraft::pickableWorkouts(const std::vector<CatalogWorkout>& catalogue,
                                                            const std::string& query)
{
    const QStringList words = QString::fromStdString(query).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<CatalogWorkout> out;
    for (const CatalogWorkout& entry : catalogue) {
        if (isQuickRide(entry.workout))
            continue;
        const double minutes = std::ceil(entry.workout.totalDuration() / 60);
        if (minutes < 15 || minutes > 720)
            continue;
        const QString name = QString::fromStdString(entry.workout.name).toLower();
        bool matches = true;
        for (const QString& word : words)
            matches = matches && name.contains(word);
        if (matches)
            out.push_back(entry);
    }
    return out;
}

} // namespace tarvik
