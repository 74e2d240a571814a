#include "core/FrameRecorder.h"

#include <algorithm>
#include <iterator>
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

TEST(FrameRecorder, BeginsEveryDeclaredRenderPassAndNothingUndeclared) {
    std::vector<std::string_view> declared(std::begin(passes::kRenderPasses), std::end(passes::kRenderPasses));
    std::vector<std::string_view> begun = FrameRecorder::begunRenderPasses();
    std::sort(declared.begin(), declared.end());
    std::sort(begun.begin(), begun.end());
    EXPECT_EQ(std::adjacent_find(begun.begin(), begun.end()), begun.end());
    EXPECT_EQ(begun, declared);
    // Every declared pass goes into a declared render pass, labelled by its name.
    for (const passes::PassDeclaration &d : passes::kDeclarations) {
        ASSERT_LT(d.pass.index, passes::kRenderPassCount) << d.name;
        EXPECT_EQ(FramePlan::label(d.pass), passes::kRenderPasses[d.pass.index]);
    }
}

} // namespace
} // namespace vw
