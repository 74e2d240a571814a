/*
 * Checks the order and filtering of courses, the search threshold and the recap line, mostly
 * through tables of inputs and expected results. Display names come from a small map beside the
 * ids, so a match on the wrong one shows. The expected date and repeat texts are made by
 * DeskEventFormat itself, so the recap test pins which of them is used and how the parts are
 * joined, not their wording.
 */
#include "hosting/DeskHostCourseStep.h"

#include "events/DeskEventFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tarvik {
namespace {

Route course(std::string id, double length)
{
    Route route;
    route.id = std::move(id);
    route.lengthMeters = length;
    return route;
}

const std::map<std::string, std::string> names {
    {"harbour", "Harbour Loop"},
    {"alpe", "Alpe du Zwift"},
    {"col", "Col de la Croix"},
    {"cafe", "Caf\u00e9 Climb"},
    {"flat", "Flatlands"},
    {"coast", "Coast Road"},
};

// Reduces routes to their ids, so that one comparison covers both which courses came back and in
// what order.
std::vector<std::string> ids(const std::vector<Route>& routes)
{
    std::vector<std::string> out;
    for (const Route& r : routes)
        out.push_back(r.id);
    return out;
}

TEST(DeskHostCourseStepTest, CoursesComeShortestFirstNarrowedByTheirNames)
{
    // Two pairs share a length: alpe and col at 20000, harbour and coast at 12500. A sort that is
    // not stable could swap either pair.
    const std::vector<Route> courses {course("alpe", 20000), course("harbour", 12500), course("col", 20000),
                                      course("cafe", 8000), course("flat", 30000), course("coast", 12500)};
    // at() throws for an unknown id, so each course used in this test needs an entry in names.
    const auto name = [](const std::string& id) { return names.at(id); };
    struct Case {
        const char* query;
        std::vector<std::string> shown;
    };
    // Matches keep the length order: "CO" finds Coast Road at 12500 before Col de la Croix at
    // 20000, although col comes first in the input.
    const std::vector<Case> cases {
        // Equal lengths keep the catalogue's order.
        {"", {"cafe", "harbour", "coast", "alpe", "col", "flat"}},
        {"   \t ", {"cafe", "harbour", "coast", "alpe", "col", "flat"}},
        {"  harbour ", {"harbour"}},
        {"CO", {"coast", "col"}},
        {"de la", {"col"}},
        // A decomposed accent matches the composed one; accents still count.
        {"cafe\u0301", {"cafe"}},
        {"cafe", {}},
        // Only names are searched, not ids or facts.
        {"km", {}},
        {"alpe", {"alpe"}},
        {"nowhere", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(DeskHostCourseStep::routes(courses, c.query, name)), c.shown) << '"' << c.query << '"';
}

TEST(DeskHostCourseStepTest, TheSearchBoxShowsFromSevenCourses)
{
    EXPECT_FALSE(DeskHostCourseStep::showsSearch(6));
    EXPECT_TRUE(DeskHostCourseStep::showsSearch(7));
}

TEST(DeskHostCourseStepTest, TheRecapTellsWhatWhenAndHowLong)
{
    const Date now(800000000);
    DeskHostDraft base;
    base.start = Date(800000000 + 86400);
    base.minutes = 90;
    const std::string when = DeskEventFormat::badge(base.start, now).toStdString();
    const DeskRepeat weekly {1, DeskRepeat::Unit::week};
    const std::string repeat = DeskEventFormat::repeats(weekly, base.start, true).toStdString();
    // Only the workout's name can reach the recap; the minutes come from the draft.
    Workout ladders {"VO2 Ladders", std::nullopt, std::nullopt, {WorkoutBlock::steady(3600, 0.9)}};

    struct Case {
        const char* title;
        DeskEvent::Kind kind;
        bool withWorkout;
        bool repeats;
        std::string recap;
        // Last and with a default, so that rows which edit nothing can leave it out.
        bool editing = false;
    };
    // A title wins if anything is left after trimming, even when a workout is set. Without one, a
    // workout together takes its workout's name if it has one, and otherwise the kind's title is
    // used.
    const std::vector<Case> cases {
        {"  Tuesday Tempo  ", DeskEvent::Kind::groupRide, false, false, "Tuesday Tempo · " + when + " · 90 min"},
        {"   ", DeskEvent::Kind::groupRide, false, false, "Group ride · " + when + " · 90 min"},
        {"", DeskEvent::Kind::race, false, false, "Race · " + when + " · 90 min"},
        {"", DeskEvent::Kind::workoutTogether, false, false, "Workout together · " + when + " · 90 min"},
        {"", DeskEvent::Kind::workoutTogether, true, false, "VO2 Ladders · " + when + " · 90 min"},
        {"Hill Club", DeskEvent::Kind::workoutTogether, true, true, "Hill Club · " + repeat + " · 90 min"},
        // One date of the weekly ride being edited: that date, as the changes apply to it alone.
        {"Hill Club", DeskEvent::Kind::workoutTogether, true, true, "Hill Club · " + when + " · 90 min", true},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh copy: workout, repeats and editing are only ever set below,
        // so a shared draft would carry them into later rows.
        DeskHostDraft draft = base;
        draft.title = c.title;
        draft.kind = c.kind;
        if (c.withWorkout)
            draft.workout = ladders;
        if (c.repeats)
            draft.repeats = weekly;
        // recap() asks only whether an id is set, so its text does not matter.
        if (c.editing)
            draft.editing = "hill-club-3";
        EXPECT_EQ(DeskHostCourseStep::recap(draft, now), c.recap) << '"' << c.title << '"';
    }
}

} // namespace
} // namespace tarvik
