#pragma once

#include "training/Workout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// Reader of FIT files of the workout type: timed power steps become steady blocks, steps
// without a power target free rides, repeat steps repeated blocks, and step notes or names cues.
// Only the file_id, workout and workout_step messages are read; everything else is skipped by its
// definition.
namespace FITWorkoutCodec {

struct Field {
    std::uint8_t number = 0;
    int size = 0;
    friend bool operator==(const Field&, const Field&) = default;
};

struct Definition {
    std::uint16_t global = 0;
    bool bigEndian = false;
    std::vector<Field> fields;
    int developerBytes = 0;
    friend bool operator==(const Definition&, const Definition&) = default;
};

// One workout step as read.
struct Step {
    int index = 0;
    std::optional<std::string> name;
    std::optional<std::string> notes;
    std::optional<std::uint32_t> durationType;
    std::optional<std::uint32_t> durationValue;
    std::optional<std::uint32_t> targetType;
    std::optional<std::uint32_t> targetValue;
    std::optional<std::uint32_t> low;
    std::optional<std::uint32_t> high;
    friend bool operator==(const Step&, const Step&) = default;
};

struct Result {
    Workout workout;
    // The rider FTP in watts used to convert watt targets; absent when none was converted.
    std::optional<int> assumedFTP;
    friend bool operator==(const Result&, const Result&) = default;
};

// FIT target types that mean power: power, power over 3 s, 10 s, 30 s, lap power.
inline constexpr std::array<std::uint32_t, 5> powerTargets {4, 7, 8, 9, 10};

// FTP fraction ridden in FIT power zones 1 to 7: zone 1 at 0.5, zones 2 to 6 at the middle of
// the bounds 0.55, 0.75, 0.90, 1.05, 1.20, 1.50 (four decimals), zone 7 at 1.6.
inline constexpr std::array<double, 7> zoneTargets {0.5, 0.65, 0.825, 0.975, 1.125, 1.35, 1.6};

inline constexpr std::size_t maximumSteps = 4096;

// `name` is used when the file names no workout. Throws WorkoutFileError or
// WorkoutValidationError (more than 4096 steps). The workout is not validated here; the import
// does that.
Result parse(std::span<const std::uint8_t> data, const std::string& name, std::optional<int> riderFTP);

} // namespace FITWorkoutCodec
} // namespace tarvik
