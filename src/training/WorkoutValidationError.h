#pragma once

#include "foundation/Error.h"

namespace tarvik {

// The single error of the workout limits, whatever limit was exceeded.
class WorkoutValidationError : public Error {
public:
    std::string description() const override;
};

} // namespace tarvik
