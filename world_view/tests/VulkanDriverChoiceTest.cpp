#include "VulkanDriverChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvik {
namespace {

TEST(VulkanDriverChoice, SelectsMesasCpuDriverAloneOnlyWhereItIsTheDeviceAndTheRiderChoseNone)
{
    struct Case {
        std::optional<std::string> answer;
        bool chosenByRider;
        std::optional<std::string> selection;
    };
    const Case cases[] = {
        {std::string("llvmpipe"), false, std::string("*lvp*")},
        {std::string("llvmpipe"), true, std::nullopt}, // the rider's own choice stands
        {std::string("other"), false, std::nullopt},   // a GPU: every driver may be needed
        {std::nullopt, false, std::nullopt},           // no device, or a child that failed
        {std::string(""), false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VulkanDriverChoice::selection(c.answer, c.chosenByRider), c.selection)
            << c.answer.value_or("(none)") << (c.chosenByRider ? ", chosen" : "");
}

// A machine's device nodes, in a folder of the test's own.
TEST(VulkanDriverChoice, AGpusDeviceNodesSpareTheLaunchTheQuestion)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "vulkan-driver-choice";
    struct Case {
        const char* node; // made under the root; none for a machine with no nodes at all
        bool gpu;
    };
    const Case cases[] = {
        {nullptr, false},
        {"dri/card0", false}, // a display without a render node
        {"dri/renderD128", true},
        {"nvidia0", true},
        {"nvidiactl", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        if (c.node) {
            fs::create_directories((root / c.node).parent_path());
            std::ofstream(root / c.node).put('\n');
        }
        EXPECT_EQ(VulkanDriverChoice::hasGpuNodes(root.string()), c.gpu) << (c.node ? c.node : "(none)");
    }
    EXPECT_FALSE(VulkanDriverChoice::hasGpuNodes((root / "missing").string()));
    fs::remove_all(root);
}

} // namespace
} // namespace tarvik
