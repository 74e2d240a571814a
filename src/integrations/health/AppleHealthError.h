#pragma once

#include "foundation/Error.h"

namespace tarvik {

// A health store's two failures to save a workout: it cannot be written right now (the ride
// stays queued, no attempt counted), or it refused the workout.
class AppleHealthError : public Error {
public:
    enum class Kind { unavailableNow, notSaved };
    explicit AppleHealthError(Kind kind) : errorKind(kind) {}
    Kind kind() const { return errorKind; }
    std::string description() const override;

private:
    Kind errorKind;
};

} // namespace tarvik
