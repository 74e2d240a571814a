#pragma once

#include <optional>
#include <vector>

namespace tarvik {

// The keep-together band's memory: its verdict for the last second and how many band seconds in a
// row the rider has pedalled 9 W or less.
struct KeepTogether {
    enum class State {
        held,    // the band pulls the rider to the group
        dropped, // the rider stopped pedalling and is left alone
        solo,    // no other rider to follow
    };

    State state = State::solo;
    double idleFor = 0.0;

    // The middle value (the mean of the two middle ones for an even count); none for no values.
    static std::optional<double> median(std::vector<double> values);

    friend bool operator==(const KeepTogether&, const KeepTogether&) = default;
};

} // namespace tarvik
