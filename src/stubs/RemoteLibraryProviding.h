#pragma once

#include "foundation/Json.h"

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

namespace tarvik {

// Reads of the shared workout library.
class RemoteLibraryProviding {
public:
    virtual ~RemoteLibraryProviding() = default;
    // Every shared row of `author`; throws when the library cannot be reached.
    virtual QCoro::Task<std::vector<Json>> workouts(std::string author) = 0;
};

} // namespace tarvik
