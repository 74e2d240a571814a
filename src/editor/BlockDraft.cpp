/*
 * Converts between workout blocks and the flat drafts the editor changes, and derives a draft's
 * title, summary, profile segments and message time line. The constructor reads a block into a
 * draft, workoutBlock() builds one back, and workoutFromDrafts() does that for a list of drafts.
 * Messages are filtered only on the way out: the draft holds blank or late ones as they are, and
 * the built block leaves them out. Message edits take the joined list from messages(), change it
 * and hand it to setMessages(), so those two must shift offsets by the same amount in opposite
 * directions.
 */
#include "editor/BlockDraft.h"

#include "editor/DeskSegment.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "training/PowerTarget.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

bool isBlank(const std::string& text)
{
    // An empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter matters: isspace is undefined for the negative values a signed char gives for
    // UTF-8 bytes.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Messages inside the span with some text, by offset; equal offsets keep the draft's order.
std::vector<WorkoutCue> within(const std::vector<WorkoutCue>& cues, double span)
{
    std::vector<WorkoutCue> kept;
    // The end is exclusive: in a part of 60 s a message at 59.5 stays and one at 60 goes.
    for (const WorkoutCue& cue : cues)
        if (cue.offset < span && !isBlank(cue.message))
            kept.push_back(cue);
    std::stable_sort(kept.begin(), kept.end(), [](const WorkoutCue& a, const WorkoutCue& b) { return a.offset < b.offset; });
    return kept;
}

std::string watts(double fraction, int ftp)
{
    return std::to_string(PowerTarget::watts(fraction, ftp)) + " W";
}

} // namespace

// Settings the block's kind lacks keep the defaults from the header, so a later switch of kind
// finds usable values.
BlockDraft::BlockDraft(const WorkoutBlock& block)
{
    if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
        kind = EditableBlockKind::steady;
        duration = steady->duration;
        powerFTP = steady->powerFTP;
        cadence = steady->cadence;
        cues = steady->cues;
    } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
        kind = EditableBlockKind::ramp;
        duration = ramp->duration;
        powerLowFTP = ramp->powerLowFTP;
        powerHighFTP = ramp->powerHighFTP;
        rampKind = ramp->kind;
        cadence = ramp->cadence;
        cues = ramp->cues;
    } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
        kind = EditableBlockKind::freeRide;
        duration = free->duration;
        cues = free->cues;
    } else if (const auto* repeat = block.as<WorkoutBlock::Repeated>()) {
        kind = EditableBlockKind::interval;
        duration = 300;
        // Counts below 2 become 1, the same floor workoutBlock() and deskSegments() apply.
        repeats = repeat->count > 1 ? repeat->count : 1;
        if (!repeat->blocks.empty()) {
            const WorkoutBlock& work = repeat->blocks[0];
            // A lone child serves as both parts: one steady block of 120 s gives 120 s on and 120
            // s off.
            const WorkoutBlock& rest = repeat->blocks.size() > 1 ? repeat->blocks[1] : repeat->blocks[0];
            // A child that is not steady, such as a ramp, leaves its part at the default length
            // and power.
            if (const auto* on = work.as<WorkoutBlock::Steady>()) {
                onDuration = on->duration;
                onPowerFTP = on->powerFTP;
                cadence = on->cadence;
                cues = on->cues;
            }
            if (const auto* off = rest.as<WorkoutBlock::Steady>()) {
                offDuration = off->duration;
                offPowerFTP = off->powerFTP;
            }
            // Cadence and messages of the recovery need a real second child; reading them through
            // `rest` would repeat a lone child's messages in both parts.
            if (repeat->blocks.size() > 1)
                if (const auto* off = repeat->blocks[1].as<WorkoutBlock::Steady>()) {
                    offCadence = off->cadence;
                    offCues = off->cues;
                }
        }
    }
}

WorkoutBlock BlockDraft::workoutBlock() const
{
    switch (kind) {
    case EditableBlockKind::steady: return WorkoutBlock::steady(duration, powerFTP, cadence, within(cues, duration));
    case EditableBlockKind::ramp:
        return WorkoutBlock::ramp(duration, powerLowFTP, powerHighFTP, rampKind, cadence, within(cues, duration));
    case EditableBlockKind::freeRide: return WorkoutBlock::freeRide(duration, within(cues, duration));
    // Each part filters its messages against its own length; the recovery's offsets count from the
    // start of the recovery, not of the repetition.
    case EditableBlockKind::interval:
        return WorkoutBlock::repeated(repeats < 2 ? 1 : repeats,
                                      {WorkoutBlock::steady(onDuration, onPowerFTP, cadence, within(cues, onDuration)),
                                       WorkoutBlock::steady(offDuration, offPowerFTP, offCadence, within(offCues, offDuration))});
    }
    return WorkoutBlock::steady(duration, powerFTP);
}

std::vector<WorkoutCue> BlockDraft::messages() const
{
    std::vector<WorkoutCue> all = cues;
    // Recovery messages move behind the work part: one at 5 s after 30 s of work reads 35.
    if (kind == EditableBlockKind::interval)
        for (const WorkoutCue& cue : offCues)
            all.push_back({cue.offset + onDuration, cue.message});
    return all;
}

void BlockDraft::setMessages(const std::vector<WorkoutCue>& list)
{
    if (kind != EditableBlockKind::interval) {
        cues = list;
        return;
    }
    cues.clear();
    offCues.clear();
    for (const WorkoutCue& cue : list) {
        // A message exactly at `onDuration` opens the recovery, at offset 0.
        if (cue.offset < onDuration)
            cues.push_back(cue);
        else
            offCues.push_back({cue.offset - onDuration, cue.message});
    }
}

void BlockDraft::updateMessage(int index, std::optional<double> offset, std::optional<std::string> message)
{
    // The index counts in the joined list, so for intervals the recovery's messages follow after
    // all of the work part's.
    std::vector<WorkoutCue> list = messages();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const double span = kind == EditableBlockKind::interval ? onDuration + offDuration : duration;
    // The last whole second before the end, so that within() still keeps the message: 60 gives 59,
    // 90.2 gives 90, and a span of 1 s or less gives 0.
    const double limit = std::max(std::ceil(span) - 1, 0.0);
    WorkoutCue& cue = list[static_cast<std::size_t>(index)];
    if (offset) {
        double value = std::round(*offset);
        // This also turns the negative zero from rounding -0.3 into a plain 0.
        if (value <= 0)
            value = 0;
        cue.offset = std::min(value, limit);
    }
    if (message)
        cue.message = *message;
    // Splitting again can move a message to the other part and so change its index: with work
    // messages A and B, moving A into the recovery makes B index 0 and A index 1.
    setMessages(list);
}

void BlockDraft::removeMessage(int index)
{
    std::vector<WorkoutCue> list = messages();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    list.erase(list.begin() + index);
    setMessages(list);
}

std::string BlockDraft::deskTitle() const
{
    switch (kind) {
    case EditableBlockKind::steady: return localizedText("Steady");
    case EditableBlockKind::ramp:
        switch (rampKind) {
        case RampKind::warmup: return localizedText("Warm-up");
        case RampKind::cooldown: return localizedText("Cool-down");
        case RampKind::ramp:
            return localizedTextWithComment("Ramp", "Workout interval where power rises or falls steadily");
        }
        break;
    case EditableBlockKind::interval: return localizedText("Intervals");
    case EditableBlockKind::freeRide: return localizedText("Free ride");
    }
    return {};
}

std::string BlockDraft::deskSummary(int ftp) const
{
    // For intervals this is the work part's cadence; `offCadence` does not appear in the summary.
    const std::string cadenceText = cadence ? " · " + std::to_string(*cadence) + " rpm" : std::string();
    switch (kind) {
    case EditableBlockKind::steady:
        // The percentage is rounded before the cast, which would otherwise cut it: 0.29 * 100 is
        // slightly below 29 in floating point and would show as 28.
        return localizedTextWithComment("%@ at %@ · %lld%%%@",
                                        "Workout block summary: duration at watts · % FTP, optional cadence",
                                        rideClockTime(duration), watts(powerFTP, ftp),
                                        static_cast<long long>(std::round(powerFTP * 100)), cadenceText);
    case EditableBlockKind::ramp:
        return rideClockTime(duration) + " · " + watts(powerLowFTP, ftp) + " → " + watts(powerHighFTP, ftp) + cadenceText;
    case EditableBlockKind::interval:
        return localizedTextWithComment("%lld × %@ at %@ · %@ at %@%@",
                                        "Interval block summary: repeats × on time at watts · off time at watts, optional cadence",
                                        static_cast<long long>(repeats), rideClockTime(onDuration), watts(onPowerFTP, ftp),
                                        rideClockTime(offDuration), watts(offPowerFTP, ftp), cadenceText);
    case EditableBlockKind::freeRide:
        return localizedTextWithComment("%@ · no target", "Free ride block summary: duration · no power target",
                                        rideClockTime(duration));
    }
    return {};
}

std::vector<DeskSegment> BlockDraft::deskSegments() const
{
    switch (kind) {
    case EditableBlockKind::steady: return {{0, duration, powerFTP, powerFTP, 0}};
    case EditableBlockKind::ramp: return {{0, duration, powerLowFTP, powerHighFTP, 0}};
    // Empty powers at both ends mark a piece without a target, as opposed to a target of 0.
    case EditableBlockKind::freeRide: return {{0, duration, std::nullopt, std::nullopt, 0}};
    case EditableBlockKind::interval: {
        const int n = repeats < 2 ? 1 : repeats;
        const double period = onDuration + offDuration;
        std::vector<DeskSegment> segments;
        segments.reserve(static_cast<std::size_t>(n) * 2);
        for (int i = 0; i < n; ++i) {
            // Each repetition ends at (i + 1) * period, the very expression that starts the next
            // one, so neighbours meet exactly whatever the rounding. The last field is 0 for work
            // and 1 for recovery.
            const double start = i * period;
            segments.push_back({start, start + onDuration, onPowerFTP, onPowerFTP, 0});
            segments.push_back({start + onDuration, (i + 1) * period, offPowerFTP, offPowerFTP, 1});
        }
        return segments;
    }
    }
    return {};
}

double BlockDraft::blockDuration() const
{
    // Measuring the built block applies the repeat floor and ignores `duration` for intervals: the
    // defaults give 4 × (60 + 60) = 480 s, not 300.
    return workoutBlock().totalDuration();
}

Workout workoutFromDrafts(const std::string& name, const std::optional<std::string>& description,
                          const std::vector<BlockDraft>& drafts)
{
    Workout workout;
    workout.name = name;
    workout.description = description;
    workout.blocks.reserve(drafts.size());
    for (const BlockDraft& draft : drafts)
        workout.blocks.push_back(draft.workoutBlock());
    return workout;
}

} // namespace tarvik
