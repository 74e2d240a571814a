#pragma once

#include "editor/EditableBlockKind.h"
#include "foundation/Uuid.h"
#include "training/RampKind.h"
#include "training/Workout.h"
#include "training/WorkoutBlock.h"
#include "training/WorkoutCue.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct DeskSegment;

// The editable form of one top-level block: one flat record with the settings of every kind, so
// switching the kind loses nothing. Durations and offsets in seconds, powers as FTP fractions.
struct BlockDraft {
    Uuid id = Uuid::random();
    EditableBlockKind kind = EditableBlockKind::steady;
    double duration = 300;
    double powerFTP = 0.6;
    double powerLowFTP = 0.5;
    double powerHighFTP = 0.9;
    std::optional<int> cadence;
    int repeats = 4;
    double onDuration = 60;
    double offDuration = 60;
    double onPowerFTP = 1.1;
    double offPowerFTP = 0.5;
    RampKind rampKind = RampKind::ramp;
    std::vector<WorkoutCue> cues;
    std::vector<WorkoutCue> offCues;
    std::optional<int> offCadence;

    BlockDraft() = default;
    // A draft with a new id from a block; repeats take their first two children as work and
    // recovery.
    explicit BlockDraft(const WorkoutBlock& block);

    // The block the draft stands for; messages outside their part or blank are left out, the
    // rest sorted by offset (stable).
    WorkoutBlock workoutBlock() const;

    // All messages on one time line from the start of the block (one repetition for intervals:
    // the work part, then the recovery part). Not sorted.
    std::vector<WorkoutCue> messages() const;
    // Splits intervals' messages at `onDuration`; other kinds keep the list as given.
    void setMessages(const std::vector<WorkoutCue>& list);
    // An offset is rounded to whole seconds and kept inside the block; out-of-range indexes do
    // nothing.
    void updateMessage(int index, std::optional<double> offset, std::optional<std::string> message);
    void removeMessage(int index);

    // The block's name in the editor: "Steady", "Warm-up", "Intervals", ...
    std::string deskTitle() const;
    // "5:00 at 188 W · 75%", "5:00 · 100 W → 180 W", "4 × 1:00 at 275 W · 1:00 at 125 W".
    std::string deskSummary(int ftp) const;
    // The flat or sloped pieces of the block, from its start.
    std::vector<DeskSegment> deskSegments() const;
    // Seconds of the built block (a repeat of at least 1).
    double blockDuration() const;

    friend bool operator==(const BlockDraft&, const BlockDraft&) = default;
};

// A workout of one block per draft, without author.
Workout workoutFromDrafts(const std::string& name, const std::optional<std::string>& description,
                          const std::vector<BlockDraft>& drafts);

} // namespace tarvik
