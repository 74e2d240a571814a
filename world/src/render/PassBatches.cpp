/*
 * Closes a triangle batch with at most one timestamp.
 */
#include "render/PassBatches.h"

#include "gpu/CommandEncoder.h"

namespace vw::renderer {

void PassBatches::end(gpu::RenderPass &pass) {
    if (size_ > 0 && drawn_ > 0 && marked_ < most_) pass.writeTimestamp(*marks_, marked_++);
    // Cleared even when no mark is written.
    drawn_ = 0;
}

} // namespace vw::renderer
