#pragma once

#include "library/RemoteWorkoutRow.h"
#include "library/WorkoutFilter.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Reads of the shared workout library.
class RemoteLibraryProviding {
public:
    virtual ~RemoteLibraryProviding() = default;
    virtual bool isConfigured() const = 0;
    // One page of rows, in the service's order; none without a configured service.
    virtual QCoro::Task<std::vector<RemoteWorkoutRow>> fetchRows(std::optional<std::string> author,
                                                                 std::optional<WorkoutFilter> filter,
                                                                 std::optional<int> limit,
                                                                 std::optional<int> offset) = 0;
};

} // namespace tarvik
