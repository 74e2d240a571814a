#pragma once

// Courses for the hosting visuals' tests: made-up routes of chosen length and climb, and a
// courses model over them with no network and no own-course folder.

#include "desktop/courses/DeskCourses.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "ride/courses/Route.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvik::testing {

// A course of `length` metres of `n` stretches climbing steadily by `rise` metres from 100 m,
// heading north with a wiggle east; the last point repeats the grade of the one before.
inline Route hostCourse(const std::string& id, const std::string& name, double length, double rise, int n = 100)
{
    Route route;
    route.id = id;
    route.name = name;
    route.lengthMeters = length;
    route.spacingMeters = n > 0 ? length / n : 0;
    route.elevationGainMeters = std::max(0.0, rise);
    for (int i = 0; i <= n; ++i) {
        const double t = n > 0 ? double(i) / n : 0;
        route.points.push_back({length * t, 46.0 + 0.05 * t, 13.0 + 0.01 * std::sin(t * 9), 100 + rise * t,
                                length > 0 ? rise / length : 0});
    }
    return route;
}

// A courses model whose catalogue is `routes`, all rideable.
inline std::unique_ptr<DeskCourses> hostCourses(ManualScheduler& scheduler, std::vector<Route> routes)
{
    DeskCourses::Sources sources;
    std::set<std::string, std::less<>> ids;
    for (const Route& r : routes)
        ids.insert(r.id);
    sources.catalogue = [routes] { return routes; };
    sources.rideableIDs = [ids] { return ids; };
    sources.runner = [](std::function<void()> job) { job(); };
    auto courses = std::make_unique<DeskCourses>(scheduler, sources);
    courses->sync(LocalRiderProfileRepository {std::make_shared<InMemoryKeyValueStore>()});
    return courses;
}

} // namespace tarvik::testing
