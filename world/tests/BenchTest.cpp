#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/GpuTestSupport.h"
#include "velmora_world.h"

namespace vw {
namespace {

using testing::GpuTest;

} // namespace

TEST_F(GpuTest, BenchmarkPrintsItsReportForTheChosenRows) {
    setenv("VW_BENCH_CONFIGS", "minimal,no_such_row", 1);
    std::vector<char> out(8192);
    ASSERT_EQ(vw_benchmark(64, 36, 0, out.data(), out.size()), 0) << vw_last_error();
    unsetenv("VW_BENCH_CONFIGS");
    std::string report(out.data());
    EXPECT_NE(report.find(" (Vulkan)\nvelmora-world bench 64x36, light, 1 frames per row (ms/frame)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("minimal: built in "), std::string::npos) << report;
    for (const char *camera : {"chase", "side", "diorama", "overview"})
        EXPECT_NE(report.find(camera), std::string::npos) << camera;
    EXPECT_EQ(report.find("no msaa"), std::string::npos);
    // A buffer of one byte gets only the NUL.
    char one[1] = {'x'};
    setenv("VW_BENCH_CONFIGS", "", 1);
    EXPECT_EQ(vw_benchmark(8, 8, 1, one, 1), 0);
    unsetenv("VW_BENCH_CONFIGS");
    EXPECT_EQ(one[0], '\0');
}

} // namespace vw
