/*
 * Fills a hosting draft from the current time, a club or a listed event, and decides which wizard
 * steps are open. forClub builds on newRide, which takes its start from defaultStart, while
 * forEditing copies an event's fields instead. canReach asks canLeave about each earlier step, so
 * a rule changed in canLeave moves both answers. The current time is passed in by the caller.
 */
#include "events/DeskHostDraft.h"

#include "events/DeskClockSearch.h"
#include "foundation/StringTable.h"
#include "training/ZWOCodec.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <exception>

namespace tarvik {

Date DeskHostDraft::defaultStart(Date now, const Calendar& calendar)
{
    // 7200 seconds are two hours: at 16:30 the search runs from 18:30 and gives 19:00 that day, at
    // 17:30 it runs from 19:30 and gives 19:00 the next day.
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
    // Skipping empty parts makes a blank query yield no words, so every name matches, and doubled
    // spaces do no harm.
    const QStringList words = QString::fromStdString(query).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<CatalogWorkout> out;
    for (const CatalogWorkout& entry : catalogue) {
        if (isQuickRide(entry.workout))
            continue;
        // A six-hour quick ride comes to 360 minutes, well inside this range, which is why it has
        // to be excluded separately above.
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

DeskHostDraft DeskHostDraft::forEditing(const DeskEvent& event)
{
    DeskHostDraft draft;
    if (event.host.kind == DeskEvent::Host::Kind::club)
        draft.clubID = event.host.id;
    draft.everyone = event.audience == DeskEvent::Audience::everyone;
    // An event open to everyone holds no private choice to restore, so link stands in should the
    // host turn `everyone` off.
    draft.privateAudience = draft.everyone ? DeskEvent::Audience::link : event.audience;
    draft.kind = event.kind;
    draft.keepTogether = event.keepTogether;
    draft.title = event.title;
    draft.start = event.startsAt;
    draft.repeats = event.repeats;
    draft.spots = event.spots;
    draft.routeID = event.routeID;
    draft.about = event.about.value_or(std::string());
    draft.minutes = event.minutes.value_or(60);
    if (event.workoutZWO) {
        try {
            // If parsing throws, a workout together keeps its kind but needsWorkout() holds, so
            // the ride step cannot be left until a workout is picked.
            draft.workout = ZWOCodec::parse(*event.workoutZWO);
        } catch (const std::exception&) {
            // fallback: a workout text that does not read leaves the draft without a workout.
        }
    }
    draft.editing = event.id;
    // An unknown count or a count of 1 leaves the kind open; 2 locks it.
    draft.kindLocked = event.going && *event.going > 1;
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
    // The step itself is compared before its own rule is tested, so the first step is always
    // reachable and a step can be opened while still incomplete.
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
    // Looked up once, on the first call; being static, the text outlives the returned reference.
    static const std::string text = StringTable::lookup("That time has passed. Pick a later one.");
    return text;
}

} // namespace tarvik
