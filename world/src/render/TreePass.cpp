/*
 * Draws instanced trees with one graphics pipeline per set of surface kinds. Construction regroups
 * the index list into runs of equal kinds, uploads models, indices and baked light, then frees
 * those CPU lists. Per frame, refill stages the visible trees into staged_ and uploads their
 * records; draw cuts the staged index ranges at the run borders and records the pieces pipeline by
 * pipeline. A frame calls refill before draw, since draw reads what the last refill staged; lock_
 * guards staged_ in both and in the two counters.
 */
#include "render/TreePass.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

#include "core/base/PageVector.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "render/LeafPass.h"
#include "render/LeafSplice.h"

namespace vw::tree_instances {

using namespace vw::gpu;

std::vector<KindRun> sortByKind(std::vector<uint16_t> &indices, const std::vector<mesh::Vertex> &vertices, uint32_t first,
                                uint32_t end, uint32_t baseVertex) {
    // An end past the list is cut to its size. The loop takes whole triangles, so one or two
    // leftover indices stay where they are.
    end = std::min<uint32_t>(end, uint32_t(indices.size()));
    std::vector<std::pair<uint32_t, std::array<uint16_t, 3>>> tris;
    for (uint32_t i = first; i + 2 < end; i += 3) {
        std::array<uint16_t, 3> t {indices[i], indices[i + 1], indices[i + 2]};
        // A corner's vertex is baseVertex plus its index, but the index itself is stored back
        // unshifted. A triangle with no corner inside the vertices gets kinds 0.
        uint32_t kinds = 0;
        for (uint16_t k : t)
            if (size_t(baseVertex) + k < vertices.size()) kinds |= renderer::surfaceKindBit(vertices[baseVertex + k].extra.x);
        tris.push_back({kinds, t});
    }
    std::stable_sort(tris.begin(), tris.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    std::vector<KindRun> runs;
    uint32_t at = first;
    for (size_t i = 0; i < tris.size(); ++i) {
        // Equal sets are adjacent after the sort, so a change of set opens a run. Kinds 2, 1, 2
        // from first = 3 sort to 1, 2, 2 and give runs [3, 6) and [6, 12). The pipeline stays 0
        // until the constructor fills it.
        if (i == 0 || tris[i].first != tris[i - 1].first) runs.push_back({at, at, tris[i].first, 0});
        for (uint16_t k : tris[i].second) indices[at++] = k;
        runs.back().endIndex = at;
    }
    return runs;
}

TreePass::TreePass(Device &dev, TreeInstances d, const std::string &text, const leaves::Target &target,
                   const BindGroupLayout &globals, const BindGroupLayout &slot, const BindGroupLayout &foliage)
    : device(dev), data(std::move(d)) {
    // The baked crown light, read by the vertex stage at the tree's offset.
    lightLayout = std::make_unique<BindGroupLayout>(dev, "tree light", std::vector<LayoutEntry> {{0, Binding::Storage, Vertex}});
    const uint64_t lb = data.light.packed.size() * sizeof(uint32_t);
    // Vulkan allows no buffer of size zero, so an empty list still gets 4 bytes and the write is
    // skipped.
    lightBuffer = std::make_unique<Buffer>(dev, "tree light", std::max<uint64_t>(lb, 4), BufferStorage | BufferCopyDst, false);
    if (lb) dev.writeBuffer(*lightBuffer, 0, data.light.packed.data(), lb);
    lightGroup = std::make_unique<BindGroup>(dev, "tree light", *lightLayout,
                                             std::vector<GroupEntry> {{.binding = 0, .buffer = lightBuffer.get()}});
    // This order fixes the set numbers 0 to 3 under which draw binds its groups.
    layout = std::make_unique<PipelineLayout>(
        dev, "leaves", std::vector<const BindGroupLayout *> {&globals, &slot, &foliage, lightLayout.get()});
    const std::string full = text + "\n" + std::string(leaves::treeText());
    // Each model's and card's triangles sorted into runs of one set of kinds, a pipeline per set.
    std::vector<KindRun> found;
    auto group = [&](uint32_t first, uint32_t end, uint32_t baseVertex) {
        for (const KindRun &r : sortByKind(data.indices, data.vertices, first, end, baseVertex)) found.push_back(r);
    };
    std::set<uint32_t> grouped;
    for (const auto &d : data.draws) {
        // Draws may share a model or card, so a range is sorted only when first met; a second pass
        // would list its runs twice.
        if (grouped.insert(d.modelFirstIndex).second) group(d.modelFirstIndex, d.modelEndIndex, d.modelBaseVertex);
        if (d.impostor && grouped.insert(d.cardFirstIndex).second) group(d.cardFirstIndex, d.cardEndIndex, d.cardBaseVertex);
    }
    // Bark first: it fills depth before the cut-out cards, which test against it.
    auto before = [](uint32_t x, uint32_t y) {
        // False sorts before true, so the pure bark set comes first and the others follow by
        // value, a set mixing bark with another kind among them. The binary search below has to
        // use this same order.
        return std::pair(x != renderer::kBarkKind, x) < std::pair(y != renderer::kBarkKind, y);
    };
    std::vector<uint32_t> kindSets;
    for (const auto &f : found) kindSets.push_back(f.kinds);
    std::sort(kindSets.begin(), kindSets.end(), before);
    kindSets.erase(std::unique(kindSets.begin(), kindSets.end()), kindSets.end());
    for (auto &run : found) {
        run.pipeline = uint32_t(std::lower_bound(kindSets.begin(), kindSets.end(), run.kinds, before) - kindSets.begin());
        runs.push_back(run);
    }
    // Runs were collected in the order of the draws, but the binary search in draw needs them by
    // first index.
    std::sort(runs.begin(), runs.end(), [](const KindRun &x, const KindRun &y) { return x.firstIndex < y.firstIndex; });
    // Slot 0 steps 52 bytes: three vectors of 12 bytes, then four floats from 36 to 52. Slot 1
    // steps 48 bytes per instance record. Both must match mesh::Vertex and InstanceRecord, whose
    // bytes are uploaded as they are.
    for (uint32_t kinds : kindSets)
        pipelines.push_back(leaves::leafPipeline(dev, *layout, full, target, "vs_tree",
                                                 {{52, false, {{0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, VK_FORMAT_R32G32B32_SFLOAT, 12}, {2, VK_FORMAT_R32G32B32_SFLOAT, 24}, {3, VK_FORMAT_R32G32B32A32_SFLOAT, 36}}},
                                                  {48, true, {{4, VK_FORMAT_R32G32B32A32_SFLOAT, 0}, {5, VK_FORMAT_R32G32B32A32_SFLOAT, 16}, {6, VK_FORMAT_R32_SFLOAT, 32}, {7, VK_FORMAT_R32_SINT, 36}}}},
                                                 kinds, true));
    const uint64_t vb = data.vertices.size() * sizeof(mesh::Vertex), ib = data.indices.size() * 2;
    modelVertices = std::make_unique<Buffer>(dev, "tree models", std::max<uint64_t>(vb, 52), BufferVertex | BufferCopyDst, false);
    modelIndices = std::make_unique<Buffer>(dev, "tree indices", std::max<uint64_t>(ib, 4), BufferIndex | BufferCopyDst, false);
    if (vb) dev.writeBuffer(*modelVertices, 0, data.vertices.data(), vb);
    if (ib) dev.writeBuffer(*modelIndices, 0, data.indices.data(), ib);
    // The queue has its own copies of the models and the baked light: none stays behind here.
    freeList(data.vertices);
    freeList(data.indices);
    freeList(data.light.packed);
    // Two records per tree: the most a cross-fading tree needs.
    instances = std::make_unique<Buffer>(dev, "tree instances", std::max<uint64_t>(data.at.size(), 1) * 2 * sizeof(InstanceRecord),
                                         BufferVertex | BufferCopyDst, false);
}

// Defined here because the header only forward-declares the GPU types, and unique_ptr needs them
// complete to delete them.
TreePass::~TreePass() = default;

bool TreePass::refill(const renderer::Planes &planes, Vec3 camera) {
    std::lock_guard<std::mutex> hold(lock_);
    data.stage(planes, camera, staged_);
    // The instance buffer keeps its old records here; draw returns early on the same test and
    // doesn't read them.
    if (staged_.draws.empty()) return false;
    device.writeBuffer(*instances, 0, staged_.records.data(), staged_.records.size() * sizeof(InstanceRecord));
    return true;
}

size_t TreePass::stagedRecords() {
    std::lock_guard<std::mutex> hold(lock_);
    return staged_.records.size();
}

uint64_t TreePass::stagedModelTriangles() {
    std::lock_guard<std::mutex> hold(lock_);
    return staged_.modelTriangles;
}

void TreePass::draw(RenderPass &pass, const BindGroup &globals, const BindGroup &models, uint32_t modelSlotOffset,
                    const BindGroup &foliage) {
    std::lock_guard<std::mutex> hold(lock_);
    if (staged_.draws.empty()) return;
    // Calls `piece` with each part of a run that a draw's index range covers.
    auto eachPiece = [&](const auto &piece) {
        for (const auto &d : staged_.draws) {
            if (!d.indexCount || !d.instanceCount) continue;
            const uint32_t end = d.firstIndex + d.indexCount;
            // Finds the first run starting after the draw's first index, then steps back to the
            // one that may contain it. With runs [0, 30), [30, 90), [90, 120) and a draw of 60
            // indices from 30, the search lands on 90, steps back to 30, yields 30 to 90 and
            // stops.
            auto it = std::upper_bound(runs.begin(), runs.end(), d.firstIndex,
                                       [](uint32_t first, const KindRun &r) { return first < r.firstIndex; });
            if (it != runs.begin()) --it;
            for (; it != runs.end() && it->firstIndex < end; ++it) {
                const uint32_t a = std::max(it->firstIndex, d.firstIndex), b = std::min(it->endIndex, end);
                // The run stepped back to can end before the draw begins, which leaves a >= b.
                if (a < b) piece(d, *it, a, b);
            }
        }
    };
    // Each kind's pipeline is made once a frame first draws it (trees of a kind may never come into
    // view); the ones this frame draws start together, so they are made side by side.
    eachPiece([&](const auto &, const KindRun &run, uint32_t, uint32_t) { pipelines[run.pipeline]->start(); });
    // Pipeline by pipeline, so each is bound once: the bark of every tree, then its cards.
    for (uint32_t p = 0; p < pipelines.size(); ++p) {
        bool bound = false;
        eachPiece([&](const auto &d, const KindRun &run, uint32_t a, uint32_t b) {
            if (run.pipeline != p) return;
            if (!bound) {
                pass.setPipeline(*pipelines[p]);
                pass.setBindGroup(0, globals);
                pass.setBindGroup(1, models, {modelSlotOffset});
                pass.setBindGroup(2, foliage);
                pass.setBindGroup(3, *lightGroup);
                pass.setVertexBuffer(0, *modelVertices);
                pass.setVertexBuffer(1, *instances);
                pass.setIndexBuffer(*modelIndices, true);
                bound = true;
            }
            // a is a place in the whole index buffer, while the indices stored there count from
            // their model's first vertex, hence baseVertex.
            pass.drawIndexed(b - a, d.instanceCount, a, int32_t(d.baseVertex), d.firstInstance);
        });
    }
}

} // namespace vw::tree_instances
