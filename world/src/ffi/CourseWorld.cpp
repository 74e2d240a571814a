/*
 * Turns a course handle, which may be null, into the inputs of a world. courseRings places the
 * roundabouts that shape the route; one courseWorld prepares the route with them and hands over to
 * the other, which builds the world and then gives it the skyline. A failure in either step comes
 * back as the WorldError half of the result.
 */
#include "ffi/CourseWorld.h"

#include <optional>

#include "course/Scenery.h"

namespace vw::ffi {

std::vector<route::Ring> courseRings(const VwCourse *course, const route::RouteInput &input) {
    std::vector<route::Ring> rings;
    // An empty route has no first point to place the scenery by, so it gets no rings.
    if (course && course->data->scenery && !input.points.empty()) {
        const scenery::Scenery placed(*course->data->scenery, input.points[0].lat, input.points[0].lon);
        for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    }
    return rings;
}

std::variant<std::unique_ptr<World>, WorldError> courseWorld(gpu::Device &device, VkFormat format, uint32_t width,
                                                             uint32_t height, World::PreparedRoute prepared,
                                                             const route::RouteInput &input, const WorldStyle &style,
                                                             const VwCourse *course) {
    // Null stands for a course or scenery that isn't there; otherwise this points into the
    // course's own data, without a copy.
    const scenery::SceneryData *sceneryData = course && course->data->scenery ? &*course->data->scenery : nullptr;
    // The world leaves the far land out where its switches say so.
    const farfield::FarFieldData *farData = course && course->data->farField ? &*course->data->farField : nullptr;
    auto built = World::withFarField(device, format, width, height, std::move(prepared), input, style, sceneryData, farData);
    // get_if gives null when the build failed, so the error passes through untouched.
    if (auto *world = std::get_if<std::unique_ptr<World>>(&built); world && course && course->data->skyline)
        (*world)->setSkyline(course->data->skyline);
    return built;
}

std::variant<std::unique_ptr<World>, WorldError> courseWorld(gpu::Device &device, VkFormat format, uint32_t width,
                                                             uint32_t height, const route::RouteInput &input,
                                                             const WorldStyle &style, const VwCourse *course) {
    auto prepared = World::prepareRoute(input, courseRings(course, input));
    if (auto *e = std::get_if<WorldError>(&prepared)) return *e;
    return courseWorld(device, format, width, height, std::move(std::get<World::PreparedRoute>(prepared)), input, style,
                       course);
}

} // namespace vw::ffi
