// The session's presets, starters and live moves during a drag.
#include "editor/session/WorkoutEditorSession.h"

#include <algorithm>

namespace tarvik {

// The count is also an insert position, from 0 to the list size. Blocks of 60, 120 and 60 s have
// their middles at 30, 120 and 210 s, so time 120 gives 1 and 121 gives 2.
int WorkoutEditorSession::slot(const std::vector<BlockDraft>& drafts, double time)
{
    int count = 0;
    double start = 0;
    for (const BlockDraft& draft : drafts) {
        const double d = draft.blockDuration();
        if (start + d / 2 < time)
            ++count;
        start += d;
    }
    return count;
}

void WorkoutEditorSession::add(DeskBlockPreset preset, std::optional<int> at)
{
    BlockDraft made = DeskBlockPresets::draft(preset);
    const Uuid id = made.id;
    const int count = static_cast<int>(current.drafts.size());
    int position = count;
    // An explicit position is clamped to the list: -3 becomes 0 and 99 becomes the end.
    if (at)
        position = std::min(std::max(*at, 0), count);
    else if (const auto selectedAt = selectedIndex())
        position = *selectedAt + 1;
    const std::vector<BlockDraft> before = current.drafts;
    std::vector<BlockDraft> list = before;
    list.insert(list.begin() + position, std::move(made));
    setDrafts(std::move(list));
    record(before, std::nullopt);
    setSelection(id);
}

// Replaces all blocks as one undo step. A name is filled in only when blank, and undo does not
// take it back.
void WorkoutEditorSession::start(DeskStarter starter)
{
    const std::vector<BlockDraft> before = current.drafts;
    setDrafts(DeskStarters::drafts(starter));
    record(before, std::nullopt);
    const bool unnamed = std::all_of(current.name.begin(), current.name.end(),
                                     [](unsigned char c) { return std::isspace(c) != 0; });
    if (unnamed)
        setName(DeskStarters::title(starter));
    setSelection(std::nullopt);
}

void WorkoutEditorSession::moveLive(Uuid id, double time)
{
    const auto i = index(id);
    if (!i)
        return;
    std::vector<BlockDraft> list = current.drafts;
    BlockDraft moving = list[static_cast<std::size_t>(*i)];
    // The block is taken out first, so `j` counts only the others and equals the old index when
    // the order would not change.
    list.erase(list.begin() + *i);
    const int j = slot(list, time);
    if (j == *i)
        return;
    list.insert(list.begin() + j, std::move(moving));
    // Records nothing, so a drag becomes an undo step only when record is called with the list
    // from before it.
    setDrafts(std::move(list));
}

} // namespace tarvik
