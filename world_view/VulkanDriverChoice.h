#pragma once

#include <optional>
#include <string>

namespace tarvik {

// Which Vulkan drivers the process loads. The loader loads every installed driver into a process
// that makes an instance and keeps them while it lives; where the best device is Mesa's CPU
// device, the hardware drivers that found no device of theirs hold some 5 MB of the ride's memory
// for nothing. A child asks which device a world would take (the drivers it loads go with it);
// where it is the CPU device, the loader is told to load that driver alone. A rider who chose
// drivers through the loader's own variables keeps the choice.
class VulkanDriverChoice {
public:
    // True when the loader's variables already choose the drivers (VK_ICD_FILENAMES,
    // VK_DRIVER_FILES, VK_ADD_DRIVER_FILES, VK_LOADER_DRIVERS_SELECT, VK_LOADER_DRIVERS_DISABLE).
    static bool riderChose();
    // True when the machine has a GPU's device nodes under `devices` (a DRM render node, or one
    // of NVIDIA's): there a hardware driver may well draw the world, and the launch does not wait
    // for the question.
    static bool hasGpuNodes(const std::string& devices = "/dev");
    // Whether a launch asks at all: the rider chose no drivers and the machine shows no GPU.
    static bool worthAsking();
    // The child's question: "llvmpipe", "other", or nothing when there is no device.
    static std::optional<std::string> probe();
    // The loader's driver selection for a child's answer: Mesa's CPU driver alone where that is
    // the device a world would take; none otherwise, nor where the rider chose.
    static std::optional<std::string> selection(const std::optional<std::string>& answer, bool chosenByRider);
    // Sets the selection for the instances the process makes. Call while it has one thread, before
    // the application object: the environment is not safe to change beside other threads.
    static void apply(const std::optional<std::string>& answer);
};

} // namespace tarvik
