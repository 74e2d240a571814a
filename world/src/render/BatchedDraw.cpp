/*
 * Gathers index ranges and cuts them so that draws stop at the batch's triangle limit.
 */
#include "render/BatchedDraw.h"

namespace vw::renderer {

void BatchedDraw::add(const Indexed &mesh, Range range) {
    if (&mesh != mesh_) flush();
    mesh_ = &mesh;
    while (range.end - range.start >= 3) {
        const uint32_t triangles = (range.end - range.start) / 3;
        const uint32_t held = batches_.open() + pending_;
        // With `size_` 100 and 90 held, 25 triangles split into 10, which fill the batch, and 15
        // gathered for the next. Size 0 never splits.
        const uint32_t room = size_ == 0 ? triangles + 1 : held < size_ ? size_ - held : 1;
        if (triangles < room) {
            ranges_.push_back(range);
            pending_ += triangles;
            return;
        }
        ranges_.push_back({range.start, range.start + 3 * room});
        pending_ += room;
        range.start += 3 * room;
        flush();
    }
}

void BatchedDraw::flush() {
    if (!ranges_.empty()) mesh_->draw(pass_, ranges_);
    batches_.drawn(pending_);
    ranges_.clear();
    pending_ = 0;
    if (size_ > 0 && batches_.open() >= size_) batches_.end(pass_);
}

} // namespace vw::renderer
