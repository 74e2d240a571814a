#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// Label of a ramp block; it does not constrain the ramp's direction.
enum class RampKind { warmup,
                      cooldown,
                      ramp };

inline constexpr std::array<RampKind, 3> allRampKinds {RampKind::warmup, RampKind::cooldown, RampKind::ramp};

// "warmup", "cooldown", "ramp".
std::string_view toString(RampKind kind);
std::optional<RampKind> parseRampKind(std::string_view text);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, RampKind* out);

} // namespace tarvik
