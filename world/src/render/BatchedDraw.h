#pragma once
// The index ranges of one mesh drawn together while they share a pipeline, in the world pass's
// batches: drawn when the caller moves on (`flush`) or once they fill the open batch, a range that
// would overfill it split there, so that not even one large range makes a batch of its own size.
#include <cstdint>
#include <vector>

#include "render/Indexed.h"
#include "render/PassBatches.h"

namespace vw::renderer {

class BatchedDraw {
public:
    // `size`: the triangles a batch of these draws holds (0: the batches are not ended here).
    BatchedDraw(gpu::RenderPass &pass, PassBatches &batches, uint32_t size) : pass_(pass), batches_(batches), size_(size) {}
    BatchedDraw(const BatchedDraw &) = delete;
    BatchedDraw &operator=(const BatchedDraw &) = delete;

    // `range` of `mesh`, after what was gathered of another mesh is drawn.
    void add(const Indexed &mesh, Range range);
    // Draws what is gathered, ending the batch if that fills it.
    void flush();

private:
    gpu::RenderPass &pass_;
    PassBatches &batches_;
    const uint32_t size_;
    const Indexed *mesh_ = nullptr;
    std::vector<Range> ranges_;
    uint32_t pending_ = 0; // the triangles of `ranges_`
};

} // namespace vw::renderer
