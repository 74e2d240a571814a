#pragma once
// The benchmarks: a synthetic loop built per quality configuration and driven from four cameras,
// and one lap of a real course.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/World.h"
#include "core/WorldStyle.h"
#include "route/Route.h"

namespace vw::gpu {
class Device;
}

namespace vw::bench {

route::RouteInput syntheticRoute();
std::string runWith(gpu::Device &device, const route::RouteInput &route, uint32_t width, uint32_t height,
                    uint32_t frames, bool dark);
// Makes the benchmarked world on the device, in the target format and size it is given.
using WorldFactory =
    std::function<std::variant<std::unique_ptr<World>, WorldError>(gpu::Device &, VkFormat, uint32_t, uint32_t)>;
std::string courseLap(gpu::Device &device, uint32_t width, uint32_t height, const WorldFactory &factory);
std::string stats(std::vector<float> values);
// The start distances of `VW_BENCH_SPOTS`: its comma-separated pieces that are numbers, in order.
std::vector<float> spots(std::string_view text);
void traceLoadMemory(const char *stage);
// Pads to a width counted in characters, not bytes.
std::string pad(const std::string &s, size_t width, bool left);

} // namespace vw::bench
