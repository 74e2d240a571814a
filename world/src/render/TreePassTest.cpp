#include "render/TreePass.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vw::tree_instances {
namespace {

using renderer::kBarkKind;
using renderer::kCutLeafKind;
using renderer::kImpostorKind;
using renderer::kTwigKind;

// Vertices whose extra.x is the given kind (with a fraction, as the models carry their baked sky).
std::vector<mesh::Vertex> vertices(std::initializer_list<float> kinds) {
    std::vector<mesh::Vertex> v;
    for (float k : kinds) {
        mesh::Vertex x {};
        x.extra = {k, 0, 0, 0};
        v.push_back(x);
    }
    return v;
}

TEST(TreeKindRuns, TrianglesGroupByTheKindsOfTheirCornersKeepingTheirOrderWithinAKind) {
    // Corners 0–2 twig cards, 3–5 bark, 6–8 cut leaves, 9 bark beside 10 a twig card.
    const auto v = vertices({15.2f, 15.3f, 15.1f, 14.2f, 14.2f, 14.2f, 13.2f, 13.2f, 13.2f, 14.2f, 15.2f});
    // Ahead of the model, three indices of another that stay as they are.
    std::vector<uint16_t> idx = {7, 7, 7, /* model: */ 0, 1, 2, 3, 4, 5, 2, 1, 0, 6, 7, 8, 5, 4, 3, 9, 9, 10};
    const auto runs = sortByKind(idx, v, 3, uint32_t(idx.size()), 0);
    const std::vector<uint16_t> sorted = {7, 7, 7, 6, 7, 8, 3, 4, 5, 5, 4, 3, 0, 1, 2, 2, 1, 0, 9, 9, 10};
    EXPECT_EQ(idx, sorted);
    const struct {
        uint32_t first, end, kinds;
    } expected[] = {{3, 6, kCutLeafKind}, {6, 12, kBarkKind}, {12, 18, kTwigKind}, {18, 21, kBarkKind | kTwigKind}};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].firstIndex, expected[i].first) << i;
        EXPECT_EQ(runs[i].endIndex, expected[i].end) << i;
        EXPECT_EQ(runs[i].kinds, expected[i].kinds) << i;
    }
}

TEST(TreeKindRuns, ABaseVertexShiftsTheCornersAndARangePastTheListStopsAtItsEnd) {
    // An impostor card of two triangles after a model's four vertices.
    const auto v = vertices({14.2f, 14.2f, 14.2f, 14.2f, 18.3f, 18.3f, 18.3f, 18.3f});
    std::vector<uint16_t> idx = {0, 1, 2, 0, 2, 3};
    const auto runs = sortByKind(idx, v, 0, 99, 4);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].firstIndex, 0u);
    EXPECT_EQ(runs[0].endIndex, 6u);
    EXPECT_EQ(runs[0].kinds, kImpostorKind);
    // No triangles, no runs; a corner beyond the vertices adds no kind.
    std::vector<uint16_t> none;
    EXPECT_TRUE(sortByKind(none, v, 0, 0, 0).empty());
    std::vector<uint16_t> stray = {0, 1, 40};
    const auto one = sortByKind(stray, v, 0, 3, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].kinds, kBarkKind);
}

} // namespace
} // namespace vw::tree_instances
