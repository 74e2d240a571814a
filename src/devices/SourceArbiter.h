#pragma once

#include "devices/SensorField.h"
#include "devices/SensorSource.h"
#include "foundation/Date.h"

#include <map>
#include <optional>
#include <set>

namespace tarvik {

// Decides, for one quantity, which kind of device supplies its value. The more specific device
// wins while it is live (offered less than 3 s ago); a device that dropped out and came back
// must offer without a gap of 3 s for 3 s before it takes over again.
struct SourceArbiter {
    struct Run {
        Date since; // first offer of the current unbroken run
        Date last;  // latest offer

        bool operator==(const Run&) const = default;
    };

    static constexpr double runGapSeconds = 3.0;
    static constexpr double holdOffSeconds = 3.0;

    SensorField field = SensorField::power; // selects the ranking
    std::map<SensorSource, Run> runs;
    std::set<SensorSource> returning; // dropped out and back, not yet accepted again
    std::optional<SensorSource> active;

    // Records an offer of a value from `source` at `at`; answers whether to take it. `vetted`
    // means the change of source was decided upstream, so a returning source is not held off.
    bool offer(SensorSource source, Date at, bool vetted);
    // Forgets the source's run and marks it returning.
    void drop(SensorSource source);

    bool operator==(const SourceArbiter&) const = default;
};

} // namespace tarvik
