#pragma once
// What the opaque handles of the C interface hold.
#include <memory>
#include <string>
#include <vector>

#include "velmora_world.h"
#include "core/World.h"
#include "course/CourseData.h"
#include "gpu/Device.h"
#include "gpu/OffscreenRing.h"

struct VwCourse {
    // Shared, so a course may be destroyed before the worlds made with it and serve several.
    std::shared_ptr<const vw::course::CourseData> data;
};

struct VwRiderAsset {
    uint8_t body = 0;
};

struct VwWorld {
    // Released in this order: the world, the target, the alpha modes and name, then the device
    // with its queue and instance.
    std::unique_ptr<vw::gpu::Device> device;
    std::string gpuName;
    std::vector<uint32_t> alphaModes; // 0 opaque, 1 premultiplied
    uint32_t alphaMode = 0;
    std::unique_ptr<vw::gpu::OffscreenRing> ring;
    std::shared_ptr<const vw::course::CourseData> course;
    std::unique_ptr<vw::World> world;
    ~VwWorld() {
        try {
            if (device) device->waitIdle();
        } catch (const std::exception &) {
            // released: a lost device cannot be waited for; its objects go with it.
        }
        world.reset();
        ring.reset();
        course.reset();
        device.reset();
    }
};

namespace vw::ffi {

// "name (driver details)" with blanks trimmed.
std::string gpuName(const std::string &adapter, const std::string &driver, const std::string &details);
WorldStyle styleOf(const VwWorldStyle *style);

} // namespace vw::ffi
