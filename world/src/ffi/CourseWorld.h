#pragma once
// The world of a course as a host gets it: the route shaped by the scenery's roundabouts, built with
// the course's scenery and far field, then its skyline. The app's worlds and the course benchmark
// are made by the same steps.
#include <memory>
#include <variant>
#include <vector>

#include "core/World.h"
#include "ffi/Handles.h"

namespace vw::ffi {

// The scenery's roundabouts placed by the route's first point; none without a scenery.
std::vector<route::Ring> courseRings(const VwCourse *course, const route::RouteInput &input);

// Builds on a route already prepared with `courseRings` (so a host can open its device meanwhile).
std::variant<std::unique_ptr<World>, WorldError> courseWorld(gpu::Device &device, VkFormat format, uint32_t width,
                                                             uint32_t height, World::PreparedRoute prepared,
                                                             const route::RouteInput &input, const WorldStyle &style,
                                                             const VwCourse *course);
std::variant<std::unique_ptr<World>, WorldError> courseWorld(gpu::Device &device, VkFormat format, uint32_t width,
                                                             uint32_t height, const route::RouteInput &input,
                                                             const WorldStyle &style, const VwCourse *course);

} // namespace vw::ffi
