#pragma once

namespace tarvik {

// A keep-awake hold: making one keeps the computer and its display awake, destroying it lets
// them sleep again.
class RideAwakeLocking {
public:
    virtual ~RideAwakeLocking() = default;
};

} // namespace tarvik
