#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "course/CourseData.h"
#include "route/Route.h"
#include "course/FarField.h"

namespace vw::bench {

// A shipped course to ride in place of the synthetic loop, with the scenery the app would give
// it (and, like the app, with a far field only where the device draws far land).
struct BenchCourse {
    std::string name;
    route::RouteInput route;
    std::shared_ptr<const course::CourseData> data;
};

// VW_BENCH_COURSE's course, none (the synthetic loop), or why it cannot be ridden.
std::variant<std::monostate, BenchCourse, std::string> benchCourse();

// The far field the bench stands a route in; none where it draws no far land or VW_BENCH_FAR_CELL=0.
std::optional<farfield::FarFieldData> benchFarField(const route::RouteInput &route, bool drawn);

} // namespace vw::bench
