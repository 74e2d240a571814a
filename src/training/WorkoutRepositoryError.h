#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The error of the workout stores. It lives with the training model because the workout file
// import raises it for files it will not read, and the library builds on this layer.
class WorkoutRepositoryError : public Error {
public:
    enum class Kind { unreadableStore, unsupportedFile };

    // `storeName` as messages name it, e.g. "imported workouts".
    static WorkoutRepositoryError unreadableStore(std::string storeName);
    // `reason` completes "The workout could not be imported: ".
    static WorkoutRepositoryError unsupportedFile(std::string reason);

    std::string description() const override;

    Kind kind;
    std::string text;

private:
    WorkoutRepositoryError(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
};

} // namespace tarvik
