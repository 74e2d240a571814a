/*
 * Builds hash values for a workout tree field by field, so that workouts, blocks and cues can be
 * keys in hashed containers. Each operator() starts a seed and folds in further values through
 * combine, whose result depends on their order. A workout hashes its blocks, and a repeated block
 * hashes its children through the same operator, down to the cues.
 */
#include "training/Workout.h"

namespace tarvik {
namespace {

// Boost-style combination; hashing only has to agree with equality.
void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void combineDouble(std::size_t& seed, double value)
{
    // 0.0 and -0.0 are equal, so they must hash alike.
    combine(seed, value == 0.0 ? 0 : std::hash<double> {}(value));
}

void combineCadence(std::size_t& seed, const std::optional<int>& cadence)
{
    // Adding 1 keeps a cadence of 0 apart from an absent one where std::hash<int> returns the
    // number itself: 0 gives 1, absent gives 0.
    combine(seed, cadence ? std::hash<int> {}(*cadence) + 1 : 0);
}

void combineCues(std::size_t& seed, const std::vector<WorkoutCue>& cues)
{
    combine(seed, cues.size());
    for (const WorkoutCue& cue : cues)
        combine(seed, std::hash<WorkoutCue> {}(cue));
}

void combineText(std::size_t& seed, const std::optional<std::string>& text)
{
    combine(seed, text ? std::hash<std::string> {}(*text) + 1 : 0);
}

} // namespace
} // namespace tarvik

std::size_t std::hash<tarvik::WorkoutCue>::operator()(const tarvik::WorkoutCue& cue) const noexcept
{
    std::size_t seed = 0;
    tarvik::combineDouble(seed, cue.offset);
    tarvik::combine(seed, std::hash<std::string> {}(cue.message));
    return seed;
}

std::size_t std::hash<tarvik::WorkoutBlock>::operator()(const tarvik::WorkoutBlock& block) const noexcept
{
    using namespace tarvik;
    // The seed starts from the index of the held alternative, so a free ride and a steady block of
    // 60 seconds do not start alike.
    std::size_t seed = block.value.index();
    if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
        combineDouble(seed, steady->duration);
        combineDouble(seed, steady->powerFTP);
        combineCadence(seed, steady->cadence);
        combineCues(seed, steady->cues);
    } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
        combineDouble(seed, ramp->duration);
        combineDouble(seed, ramp->powerLowFTP);
        combineDouble(seed, ramp->powerHighFTP);
        combine(seed, static_cast<std::size_t>(ramp->kind));
        combineCadence(seed, ramp->cadence);
        combineCues(seed, ramp->cues);
    } else if (const auto* repeat = block.as<WorkoutBlock::Repeated>()) {
        combine(seed, std::hash<int> {}(repeat->count));
        // The child count goes in before the children, and each child recurses through this
        // operator, one call deep per level of nesting.
        combine(seed, repeat->blocks.size());
        for (const WorkoutBlock& child : repeat->blocks)
            combine(seed, (*this)(child));
    } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
        combineDouble(seed, free->duration);
        combineCues(seed, free->cues);
    }
    return seed;
}

std::size_t std::hash<tarvik::Workout>::operator()(const tarvik::Workout& workout) const noexcept
{
    using namespace tarvik;
    std::size_t seed = std::hash<std::string> {}(workout.name);
    combineText(seed, workout.author);
    combineText(seed, workout.description);
    combine(seed, workout.blocks.size());
    for (const WorkoutBlock& block : workout.blocks)
        combine(seed, std::hash<WorkoutBlock> {}(block));
    return seed;
}
