/*
 * Cuts the target watts of a ride into consecutive steady, ramp and free blocks, and can label
 * them from a workout plan. Ramps are found first, the stretches between them are split by how
 * close neighbouring targets are, and tidy then merges fragments before the watts of each block
 * are worked out. For the labels, the plan is turned into targets per second and sent through the
 * same cutting, so that both sides follow the same rules and can be compared block by block.
 * Positions are indices into the targets, one per second, with the end exclusive.
 */
#include "ride/analysis/RideBlock.h"

#include "foundation/EnumTable.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideRamps.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Targets this close belong to one steady stretch.
bool close(int previous, int next)
{
    // Subtracting as doubles avoids int overflow for extreme targets.
    const double difference = std::abs(static_cast<double>(next) - previous);
    // The fixed 2 W matters below 50 W, where 4 % is less: from 40 W it allows 42. From 300 W the
    // share decides, so 311 is close and 313 is not.
    return difference <= 2 || difference <= 0.04 * previous;
}

bool within(const std::optional<int>& ride, const std::optional<int>& planned)
{
    if (!ride && !planned)
        return true;
    if (!ride || !planned)
        return false;
    // The tolerance follows the planned value: 200 W allows 30 W either way, and 10 W still allows
    // 2. Two absent targets match, one absent target does not.
    return std::abs(static_cast<double>(*ride) - *planned) <= std::max(0.15 * *planned, 2.0);
}

} // namespace

std::vector<RideBlock> RideBlock::blocks(const std::vector<std::optional<int>>& targets)
{
    // The walk below needs these ramps in order of their start. Its pieces then cover every index
    // once, without gaps.
    const auto ramps = RideRamps::find(targets);
    const int n = static_cast<int>(targets.size());
    std::vector<Piece> pieces;
    std::size_t next = 0;
    int i = 0;
    while (i < n) {
        while (next < ramps.size() && ramps[next].range.start < i)
            ++next; // never the case for ramps that do not overlap; keeps the walk moving
        if (next < ramps.size() && ramps[next].range.start == i) {
            pieces.push_back({ramps[next].range, Shape::ramp, ramps[next].rising});
            i = ramps[next].range.end;
            ++next;
            continue;
        }
        // A stretch must stop where the next ramp begins; running past it would make the walk miss
        // that start and skip the ramp.
        const int limit = next < ramps.size() ? ramps[next].range.start : n;
        int j = i + 1;
        if (!targets[i]) {
            while (j < limit && !targets[j])
                ++j;
            pieces.push_back({{i, j}, Shape::free, false});
        } else {
            // Each target is compared with its neighbour and not with the first of the stretch, so
            // a slow drift can stay one steady piece.
            while (j < limit && targets[j] && close(*targets[j - 1], *targets[j]))
                ++j;
            pieces.push_back({{i, j}, Shape::steady, false});
        }
        i = j;
    }
    const auto tidied = tidy(pieces, targets);
    std::vector<RideBlock> out;
    out.reserve(tidied.size());
    // Numbering starts at 1 and comes after tidying, so merged fragments leave no holes.
    for (std::size_t k = 0; k < tidied.size(); ++k)
        out.push_back(block(tidied[k], static_cast<int>(k) + 1, targets));
    return out;
}

std::vector<RideBlock> RideBlock::blocks(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<int>> targets;
    targets.reserve(records.size());
    for (const auto& r : records)
        targets.push_back(r.targetWatts);
    return blocks(targets);
}

// Works in one pass, with the last accepted piece taken off the output and each branch putting it
// back, alone, extended or replaced. The order matters: the merges for very short pieces ignore
// the targets, and only then are the targets at the seam looked at.
std::vector<RideBlock::Piece> RideBlock::tidy(const std::vector<Piece>& pieces, const std::vector<std::optional<int>>& targets)
{
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
        if (out.empty()) {
            out.push_back(p);
            continue;
        }
        Piece q = out.back();
        out.pop_back();
        // With the last piece taken off, an empty output means it was the first of all. It has no
        // predecessor to join, so up to 2 s go to the piece after it, which keeps its own shape.
        if (out.empty() && q.range.length() <= 2) {
            out.push_back({{q.range.start, p.range.end}, p.shape, p.rising});
            continue;
        }
        if (p.range.length() <= 2) {
            q.range.end = p.range.end;
            out.push_back(q);
            continue;
        }
        const auto& last = targets[q.range.end - 1];
        const auto& first = targets[p.range.start];
        // A free piece on either side of the seam has no target there, so it is kept apart.
        if (last && first && close(*last, *first)) {
            // Two ramps in the same direction become one, and a hold of under 15 s after a ramp
            // counts as its tail. A hold of 15 s stays a block of its own.
            if ((q.shape == Shape::ramp && p.shape == Shape::ramp && q.rising == p.rising) || (q.shape == Shape::ramp && p.shape != Shape::ramp && p.range.length() < 15)) {
                q.range.end = p.range.end;
                out.push_back(q);
                continue;
            }
            // The mirror case: a short hold leading into a ramp becomes its beginning, and the
            // result is a ramp.
            if (q.shape == Shape::steady && p.shape == Shape::ramp && q.range.length() < 15) {
                out.push_back({{q.range.start, p.range.end}, Shape::ramp, p.rising});
                continue;
            }
        }
        out.push_back(q);
        out.push_back(p);
    }
    return out;
}

RideBlock RideBlock::block(const Piece& piece, int number, const std::vector<std::optional<int>>& targets)
{
    RideBlock b;
    b.shape = piece.shape;
    b.number = number;
    b.start = piece.range.start;
    b.end = piece.range.end;
    std::vector<int> present;
    if (piece.shape != Shape::free)
        for (int i = piece.range.start; i < piece.range.end; ++i)
            if (targets[i])
                present.push_back(*targets[i]);
    if (present.empty())
        return b;
    long long sum = 0;
    for (int t : present)
        sum += t;
    b.averageTargetWatts = static_cast<int>(std::round(static_cast<double>(sum) / static_cast<double>(present.size())));
    if (piece.shape == Shape::ramp) {
        b.targetFromWatts = present.front();
        b.targetToWatts = present.back();
    } else {
        std::vector<int> sorted = present;
        // Takes the median, which a few absorbed seconds at other watts cannot shift much as they
        // could a mean. For an even count it is the upper middle: 200, 200, 210, 210 gives 210.
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        b.targetFromWatts = sorted[sorted.size() / 2];
        b.targetToWatts = b.targetFromWatts;
    }
    return b;
}

std::vector<RideBlock> RideBlock::named(std::vector<RideBlock> blocks, const std::optional<Workout>& plan, std::optional<int> ftp)
{
    // Old labels go first, so each early return below hands back blocks without any label. Either
    // the whole ride fits the plan or nothing is named.
    for (auto& b : blocks)
        b.planLabel.reset();
    if (!plan || !ftp || *ftp <= 0 || blocks.empty())
        return blocks;
    const WorkoutSchedule schedule(*plan);
    // The cap of seven days bounds the array below to 604800 entries and keeps the conversion to
    // int in range.
    if (!std::isfinite(schedule.total) || schedule.total <= 0 || schedule.total > 7 * 86400.0)
        return blocks;
    const int total = static_cast<int>(std::round(schedule.total));
    std::vector<std::optional<int>> planned(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) {
        const ScheduleSegment* segment = schedule.segment(i);
        if (!segment || !segment->startPowerFTP || !segment->endPowerFTP)
            continue;
        // A segment without length would divide by zero, so it uses its start power. Otherwise the
        // power moves in a straight line: from 0.5 to 1.0 over 600 s, second 300 gives 0.75, or
        // 150 W at FTP 200.
        const double f = segment->start < segment->end
                             ? std::clamp((i - segment->start) / (segment->end - segment->start), 0.0, 1.0)
                             : 0.0;
        const double target = std::round((*segment->startPowerFTP + (*segment->endPowerFTP - *segment->startPowerFTP) * f) * *ftp);
        planned[static_cast<std::size_t>(i)] = !std::isfinite(target) || target < 0 || target > 100000 ? 0 : static_cast<int>(target);
    }
    const auto plannedBlocks = RideBlock::blocks(planned);
    // A ride may stop early and have fewer blocks than the plan, but not more.
    if (plannedBlocks.size() < blocks.size())
        return blocks;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const RideBlock& ride = blocks[k];
        const RideBlock& want = plannedBlocks[k];
        const bool isLast = k + 1 == blocks.size();
        // The last block may have been cut short, so it may end at any earlier time and its final
        // watts are not compared: a ramp left halfway never reaches its planned end.
        const bool endOK = isLast ? ride.end <= want.end + 5 : std::abs(ride.end - want.end) <= 5;
        if (ride.shape != want.shape || std::abs(ride.start - want.start) > 5 || !endOK || !within(ride.targetFromWatts, want.targetFromWatts) || (!isLast && !within(ride.targetToWatts, want.targetToWatts)))
            return blocks;
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const RideBlock& want = plannedBlocks[k];
        // The middle is used because the edges of a tidied block can lie in a neighbouring
        // segment. A block from 60 to 120 asks for second 90.
        const int middle = want.start + (want.end - want.start) / 2;
        if (const auto* segment = schedule.segment(middle))
            blocks[k].planLabel = segment->label;
    }
    return blocks;
}

std::string RideBlock::title() const
{
    if (planLabel)
        return *planLabel;
    if (!targetFromWatts || !targetToWatts)
        return localizedText("Free ride");
    // Equal ends give one number, as for steady blocks; a ramp shows both, such as 100–200 W.
    const std::string watts = *targetFromWatts == *targetToWatts
                                  ? std::to_string(*targetFromWatts) + " W"
                                  : std::to_string(*targetFromWatts) + "\u2013" + std::to_string(*targetToWatts) + " W";
    return localizedTextWithComment("Block %lld · %@", "Ride page: a planned block picked on the profile, its number and target",
                                    static_cast<long long>(number), watts);
}

namespace {

constexpr EnumTable<RideBlock::Shape, 3> rawValues {{{
    {RideBlock::Shape::steady, "steady"},
    {RideBlock::Shape::ramp, "ramp"},
    {RideBlock::Shape::free, "free"},
}}};

} // namespace

std::string_view toString(RideBlock::Shape shape)
{
    return rawValues.toString(shape);
}

} // namespace tarvik
