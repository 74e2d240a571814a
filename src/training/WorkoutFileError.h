#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A failure of the ERG, MRC and FIT workout readers and of the workout file import; the message
// is the rider-readable description.
class WorkoutFileError : public Error {
public:
    explicit WorkoutFileError(std::string message) : message(std::move(message)) {}
    std::string description() const override { return message; }

    std::string message;
};

} // namespace tarvik
