#pragma once

#include <array>
#include <optional>

namespace tarvik {

// The steps of the hosting wizard, in order: what ride, when, which course.
enum class DeskHostStep { ride = 0, when = 1, course = 2 };

inline constexpr std::array<DeskHostStep, 3> allHostSteps {DeskHostStep::ride, DeskHostStep::when, DeskHostStep::course};

// The step of a raw value; none outside 0 to 2.
inline std::optional<DeskHostStep> hostStep(int raw)
{
    if (raw < 0 || raw >= static_cast<int>(allHostSteps.size()))
        return std::nullopt;
    return allHostSteps[static_cast<std::size_t>(raw)];
}

} // namespace tarvik
