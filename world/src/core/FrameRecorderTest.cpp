#include "core/FrameRecorder.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/PassDeclaration.h"

namespace vw {
namespace {

TEST(FrameRecorder, RecordsEveryDeclaredPassAndNothingUndeclared) {
    std::vector<std::string_view> declared;
    for (const passes::PassDeclaration &d : passes::kDeclarations) declared.push_back(d.name);
    std::vector<std::string_view> recorded = FrameRecorder::recordedPasses();
    std::sort(declared.begin(), declared.end());
    std::sort(recorded.begin(), recorded.end());
    // Each name once on either side: a recording listed twice would leave one unused.
    EXPECT_EQ(std::adjacent_find(recorded.begin(), recorded.end()), recorded.end());
    EXPECT_EQ(recorded, declared);
    // And the plan's passes are the declared ones, found by their names.
    const FramePlan plan = FramePlan::make(FrameOptions {});
    ASSERT_EQ(plan.passes.size(), passes::kCount);
    for (size_t i = 0; i < plan.passes.size(); ++i) {
        EXPECT_EQ(plan.passes[i].name, passes::kDeclarations[i].name);
        EXPECT_EQ(plan.passes[i].step.index, i);
    }
    EXPECT_EQ(plan.at(planStep("composite")).name, "composite");
}

} // namespace
} // namespace vw
