/*
 * Turns grass clumps into one sorted instance buffer and draws the parts of it that a frame can
 * see. Creation sorts the clumps by cell, cuts them into batches and uploads them in that same
 * order, so a batch's range is also its instance range. Each frame, visibleRanges reduces the
 * batches to a few ranges and draw issues one instanced call for each. The scale s sets both the
 * distances in the shader text and the culling reach, which must stay in step.
 */
#include "render/GrassPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "render/FieldShaders.h"
#include "render/ShaderCompose.h"

namespace vw::grass_instances {

namespace {

// Floor, not a cast alone: x = -1 falls in cell -1 and x = 1 in cell 0, where truncation would put
// both in cell 0 and make it twice as wide.
std::pair<int64_t, int64_t> cellOf(const GrassClump &c) {
    return {int64_t(std::floor(c.at.z / 16)), int64_t(std::floor(c.at.x / 16))};
}

// The largest float has 39 digits before its point, so with a sign and four decimals it still fits
// the buffer.
std::string fixed(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    return buf;
}

} // namespace

std::vector<GrassClump> sortIntoCells(std::vector<GrassClump> clumps) {
    std::stable_sort(clumps.begin(), clumps.end(),
                     [](const GrassClump &a, const GrassClump &b) { return cellOf(a) < cellOf(b); });
    return clumps;
}

// Needs sorted input: a cell whose clumps lie apart would yield several batches.
std::vector<Batch> batches(const std::vector<GrassClump> &sorted) {
    std::vector<Batch> out;
    size_t i = 0;
    while (i < sorted.size()) {
        const auto cell = cellOf(sorted[i]);
        size_t j = i;
        // The box starts inside out, so the first clump sets both corners.
        Vec3 lo {3.4028235e38f, 3.4028235e38f, 3.4028235e38f}, hi = -lo;
        for (; j < sorted.size() && cellOf(sorted[j]) == cell; ++j) {
            const Vec4 &a = sorted[j].at;
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
            hi = {std::max(hi.x, a.x), std::max(hi.y, a.y + a.w), std::max(hi.z, a.z)};
        }
        // The box holds the clumps' points and tops but not the width of their cards, for which
        // the sphere has half a metre more. A lone clump of height 1 gives radius 0.5 + 0.5 = 1.
        out.push_back({(lo + hi) * 0.5f, length(hi - lo) * 0.5f + 0.5f, uint32_t(i), uint32_t(j)});
        i = j;
    }
    return out;
}

std::string grassText(std::string_view source, float s) {
    std::string text(source);
    renderer::ShaderCompose::replaceEvery(text, "NEAR_M", fixed(90 * s, 1));
    renderer::ShaderCompose::replaceEvery(text, "GROW_M", fixed(45 * s, 1));
    renderer::ShaderCompose::replaceEvery(text, "FOOT", fixed(0.04f, 4));
    return text;
}

std::vector<mesh::Vertex> card() {
    struct Corner {
        float x, y, u, v;
    };
    static constexpr Corner kQuad[6] = {{-0.5f, 0, 0, 1}, {0.5f, 0, 1, 1}, {0.5f, 1, 1, 0}, {-0.5f, 0, 0, 1}, {0.5f, 1, 1, 0}, {-0.5f, 1, 0, 0}};
    std::vector<mesh::Vertex> out;
    // Both quads share their x and y; z is 0 or 1 to tell the cards apart, and the vertex stage
    // has to cross them.
    for (float z : {0.0f, 1.0f})
        for (const Corner &c : kQuad) out.push_back({{c.x, c.y, z}, {0, 1, 0}, {1, 1, 1}, {0, 0, c.u, c.v}});
    return out;
}

std::vector<renderer::Range> visibleRanges(const std::vector<Batch> &list, const renderer::Planes &planes, Vec3 camera,
                                           float nearM) {
    std::vector<renderer::Range> out;
    for (const Batch &b : list) {
        // Drops a batch only when its whole sphere is out of reach: with radius 2 and reach 13, a
        // centre 14 m away stays and one 20 m away goes.
        if (length(b.centre - camera) > b.radius + nearM) continue;
        if (!renderer::sphereVisible(planes, b.centre, b.radius)) continue;
        // Only the last range is looked at, so the list must be in buffer order. Kept batches [0,
        // 3) and [3, 5) become [0, 5); a culled batch between two others leaves a gap.
        if (!out.empty() && out.back().end == b.first) out.back().end = b.end;
        else out.push_back({b.first, b.end});
    }
    return out;
}

std::unique_ptr<GrassPass> GrassPass::create(gpu::Device &device, const std::string &spliced,
                                             std::vector<GrassClump> clumps, float s, const PipelineMaker &makePipeline) {
    if (clumps.empty()) return nullptr;
    auto pass = std::make_unique<GrassPass>();
    std::vector<GrassClump> sorted = sortIntoCells(std::move(clumps));
    pass->batchList = batches(sorted);
    pass->nearM = 90 * s;
    pass->clumpCount = uint32_t(sorted.size());
    std::string text = spliced + "\n" + grassText(renderer::FieldShaders::source("grass"), s);
    // Strides and offsets mirror mesh::Vertex (three vec3 and a vec4, 52 bytes) and GrassClump
    // (three vec4, 48 bytes), and change with them.
    std::vector<gpu::VertexBufferLayout> buffers = {
        {52, false, {{0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, VK_FORMAT_R32G32B32_SFLOAT, 12}, {2, VK_FORMAT_R32G32B32_SFLOAT, 24}, {3, VK_FORMAT_R32G32B32A32_SFLOAT, 36}}},
        {48, true, {{4, VK_FORMAT_R32G32B32A32_SFLOAT, 0}, {5, VK_FORMAT_R32G32B32A32_SFLOAT, 16}, {6, VK_FORMAT_R32G32B32A32_SFLOAT, 32}}}};
    pass->pipeline = makePipeline(text, "vs_grass", std::move(buffers));
    const std::vector<mesh::Vertex> corners = card();
    pass->cardBuffer = std::make_unique<gpu::Buffer>(device, "grass card", corners.size() * sizeof(mesh::Vertex),
                                                     gpu::BufferVertex | gpu::BufferCopyDst, false);
    device.writeBuffer(*pass->cardBuffer, 0, corners.data(), corners.size() * sizeof(mesh::Vertex));
    pass->clumpBuffer = std::make_unique<gpu::Buffer>(device, "grass clumps", sorted.size() * sizeof(GrassClump),
                                                      gpu::BufferVertex | gpu::BufferCopyDst, false);
    device.writeBuffer(*pass->clumpBuffer, 0, sorted.data(), sorted.size() * sizeof(GrassClump));
    return pass;
}

GrassPass::~GrassPass() = default;

void GrassPass::draw(gpu::RenderPass &pass, const std::vector<renderer::Range> &ranges) const {
    pass.setVertexBuffer(0, *cardBuffer);
    pass.setVertexBuffer(1, *clumpBuffer);
    // Twelve vertices are both cards; the range's start goes in as the first instance.
    for (const auto &r : ranges) pass.draw(12, r.end - r.start, 0, r.start);
}

} // namespace vw::grass_instances
