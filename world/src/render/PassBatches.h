#pragma once
// The world pass in batches on a CPU device. Lavapipe rasterises draws only once they are flushed,
// which a timestamp does without waiting for them (a barrier would wait): the pass marks a batch
// after every few thousand triangles, so its rasteriser threads draw one batch while its one vertex
// thread sets up the next. The driver also keeps a drawn batch's setting up until it takes that
// scene again, so no batch may grow large either. The marks go unread.
#include <cstdint>

namespace vw::gpu {
class QuerySet;
class RenderPass;
} // namespace vw::gpu

namespace vw::renderer {

class PassBatches {
public:
    PassBatches() = default; // no marks
    PassBatches(uint32_t triangles, gpu::QuerySet *marks, uint32_t most)
        : size_(marks ? triangles : 0), marks_(marks), most_(most) {}

    // The triangles a batch of the surface holds; 0: no marks.
    uint32_t size() const { return size_; }
    // Triangles drawn into the open batch, and how many it holds.
    void drawn(uint32_t triangles) { drawn_ += triangles; }
    uint32_t open() const { return drawn_; }
    // The open batch ends here if it holds anything, while marks last.
    void end(gpu::RenderPass &pass);
    uint32_t marked() const { return marked_; }

private:
    uint32_t size_ = 0;
    gpu::QuerySet *marks_ = nullptr;
    uint32_t most_ = 0;
    uint32_t marked_ = 0, drawn_ = 0;
};

} // namespace vw::renderer
