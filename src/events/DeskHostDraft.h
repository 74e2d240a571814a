#pragma once

#include "events/DeskEvent.h"
#include "events/DeskHostStep.h"
#include "events/DeskRepeat.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/Uuid.h"
#include "training/CatalogWorkout.h"
#include "training/Workout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The ride the rider is hosting or editing, as the hosting wizard edits it. A new draft is an
// hour-long group ride for everyone, kept together, at the default start.
struct DeskHostDraft {
    Uuid id = Uuid::random();
    std::optional<std::string> clubID; // none: hosted as the rider
    bool everyone = true;
    DeskEvent::Audience privateAudience = DeskEvent::Audience::link;
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    bool keepTogether = true;
    std::string title;
    std::string about;
    Date start;
    std::optional<DeskRepeat> repeats;
    int minutes = 60;
    std::optional<int> spots;
    std::optional<std::string> routeID;
    std::optional<Workout> workout;
    std::optional<std::string> editing; // the id of the event being edited
    bool kindLocked = false;

    bool operator==(const DeskHostDraft&) const = default;

    // A workout together waits for its workout before it can be saved.
    bool needsWorkout() const { return kind == DeskEvent::Kind::workoutTogether && !workout; }

    // Whether the wizard may move on from `step`: a workout together needs its workout, the start
    // must lie after `now`, the course step always may.
    bool canLeave(DeskHostStep step, Date now) const;
    // Whether `step` may be opened directly: every step before it can be left.
    bool canReach(DeskHostStep step, Date now) const;
    // "Step 2 of 3: " and the title.
    static std::string stepLabel(int number, int count, const std::string& title);
    // Shown while the start is not after the current time.
    static const std::string& startPassedMessage();

    // `everyone`, else the private audience.
    DeskEvent::Audience audience() const { return everyone ? DeskEvent::Audience::everyone : privateAudience; }

    // The first 19:00 strictly after two hours from `now`; two hours on when the calendar finds
    // none.
    static Date defaultStart(Date now, const Calendar& calendar);
    // A new draft starting at the default start.
    static DeskHostDraft newRide(Date now, const Calendar& calendar);
    // The draft that edits a listed event: its fields, its workout when its text reads, and the
    // kind locked once others have signed up.
    static DeskHostDraft forEditing(const DeskEvent& event);
    // The same, hosted by a club.
    static DeskHostDraft forClub(const std::string& clubID, Date now, const Calendar& calendar);

    // A workout together with its workout: its length is the workout's.
    bool lengthIsWorkouts() const { return kind == DeskEvent::Kind::workoutTogether && workout.has_value(); }
    // "Length" when the workout sets it, else "Roughly how long".
    std::string lengthTitle() const;
    // The catalogue's workouts a host may pick for a workout together, in catalogue order:
    // 15 to 720 minutes long, not one of the two six-hour quick rides, with every word of
    // `query` (any case) in the name.
    static std::vector<CatalogWorkout> pickableWorkouts(const std::vector<CatalogWorkout>& catalogue,
                                                        const std::string& query);
};

} // namespace tarvik
