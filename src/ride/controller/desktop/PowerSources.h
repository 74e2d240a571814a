#pragma once

#include "ride/controller/desktop/PowerSourceDescription.h"

#include <optional>
#include <vector>

namespace tarvik {

// The computer's power sources, read afresh on every call.
class PowerSources {
public:
    virtual ~PowerSources() = default;
    // Every source in the system's order; nothing when the information cannot be had.
    virtual std::optional<std::vector<PowerSourceDescription>> snapshot() = 0;
};

} // namespace tarvik
