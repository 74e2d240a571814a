#pragma once

#include "training/Workout.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// ZWO, the XML workout text that is the one stored and exchanged form of a workout.
namespace ZWOCodec {

inline constexpr std::size_t maximumTextBytes = 5'242'880;

// The workout as ZWO text. A workout that does not validate gives the empty text and one support
// log line. Line breaks, tabs and carriage returns in texts are written as character references,
// and characters XML 1.0 cannot carry (C0 controls, U+FFFE, U+FFFF) and bytes that are not UTF-8
// are left out, so what is written always reads back.
std::string encode(const Workout& workout);

// Reads ZWO text into a validated workout. Throws ZWOFormatError or WorkoutValidationError.
Workout parse(std::string_view text);

// The number form of powers and cue offsets: the shortest text that reads back as the same
// value, positional from 0.0001 up (without a trailing ".0"), exponent form below (5e-05).
std::string numberText(double value);

} // namespace ZWOCodec
} // namespace tarvik
