/*
 * Joins the drafts' own segments into one timeline, shifting each draft's pieces by the total
 * duration of the drafts before it.
 */
#include "editor/DeskSegment.h"

#include "editor/BlockDraft.h"

namespace tarvik {

std::vector<DeskSegment> DeskSegment::sequence(const std::vector<BlockDraft>& drafts)
{
    std::vector<DeskSegment> all;
    double offset = 0;
    for (const BlockDraft& draft : drafts) {
        for (DeskSegment segment : draft.deskSegments()) {
            segment.start += offset;
            segment.end += offset;
            all.push_back(segment);
        }
        offset += draft.blockDuration();
    }
    return all;
}

} // namespace tarvik
