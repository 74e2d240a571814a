#pragma once
// A fatal GPU failure (a failed Vulkan call); caught at the C boundary like any internal fault.
#include <stdexcept>
#include <string>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const char *what, VkResult r);
inline void check(VkResult r, const char *what) {
    if (r != VK_SUCCESS) fail(what, r);
}

} // namespace vw::gpu
